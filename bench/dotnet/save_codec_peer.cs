// The .NET runtime's own serializer on the board the save codec benchmark uses: one round trip is
// the record written to memory and read back. Prints one line of JSON: the median microseconds
// per round trip over the batches, each batch's figure, and the size of the written record.
//
//   mcs -nologo -optimize+ -out:DIR/GameScripts.exe save_codec_peer.cs
//   mono DIR/GameScripts.exe [BATCHES] [ROUND_TRIPS_PER_BATCH]
//
// Named GameScripts and with the save types as value types, it writes what the game's save files
// hold; the byte count lets the caller check that both sides handle the same record.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public struct SaveData
{
    public int level;
    public int levelLoop;
    public int globalCurrentLevel;
    public int money;
    public EntityData[] allEntity;
}

[Serializable]
public struct EntityData
{
    public string entityName;
    public int indexInMerge;
}

static class SaveCodecPeer
{
    // The same late-game board as the C++ benchmark: every cell taken, names repeating.
    static SaveData FullBoard()
    {
        SaveData data = new SaveData { level = 12, levelLoop = 3, globalCurrentLevel = 42, money = 98765 };
        data.allEntity = new EntityData[16];
        for (int cell = 1; cell <= 16; ++cell)
        {
            string kind = cell % 3 == 0 ? "MonsterLVL" : "DragonLVL";
            data.allEntity[cell - 1] = new EntityData { entityName = kind + (cell % 5 + 1), indexInMerge = cell };
        }
        return data;
    }

    static long RoundTrip(BinaryFormatter formatter, SaveData data)
    {
        using (MemoryStream stream = new MemoryStream())
        {
            formatter.Serialize(stream, data);
            stream.Position = 0;
            SaveData read = (SaveData)formatter.Deserialize(stream);
            if (read.allEntity.Length != data.allEntity.Length)
                throw new InvalidOperationException("the record came back changed");
            return stream.Length;
        }
    }

    static int Main(string[] args)
    {
        int batches = args.Length > 0 ? int.Parse(args[0], CultureInfo.InvariantCulture) : 15;
        int perBatch = args.Length > 1 ? int.Parse(args[1], CultureInfo.InvariantCulture) : 2000;
        BinaryFormatter formatter = new BinaryFormatter();
        SaveData data = FullBoard();
        long bytes = 0;
        for (int i = 0; i < perBatch; ++i)  // warm-up: the runtime compiles and caches its type metadata
            bytes = RoundTrip(formatter, data);

        List<double> perRoundTripUs = new List<double>();
        for (int batch = 0; batch < batches; ++batch)
        {
            Stopwatch clock = Stopwatch.StartNew();
            for (int i = 0; i < perBatch; ++i)
                RoundTrip(formatter, data);
            clock.Stop();
            perRoundTripUs.Add(clock.Elapsed.TotalMilliseconds * 1000.0 / perBatch);
        }
        List<double> sorted = new List<double>(perRoundTripUs);
        sorted.Sort();
        double median = sorted[sorted.Count / 2];
        if (sorted.Count % 2 == 0)
            median = (sorted[sorted.Count / 2 - 1] + sorted[sorted.Count / 2]) / 2.0;

        string[] each = perRoundTripUs.ConvertAll(v => v.ToString("0.###", CultureInfo.InvariantCulture)).ToArray();
        Console.WriteLine("{{\"roundTripUs\": {0}, \"batchesUs\": [{1}], \"bytes\": {2}}}",
            median.ToString("0.###", CultureInfo.InvariantCulture), string.Join(", ", each), bytes);
        return 0;
    }
}
