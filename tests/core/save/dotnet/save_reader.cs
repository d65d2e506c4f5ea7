// Reads one save file with the .NET runtime's own BinaryFormatter and prints the record it holds as
// one line of JSON, the shape of the save tool's output. The reference check of our writer builds
// it with Mono's compiler at test time:
//
//   mcs [-define:VALUE_TYPES] -out:DIR/GameScripts.exe save_reader.cs
//   mono DIR/GameScripts.exe [--canonical] FILE
//
// The program is its own save library: named GameScripts, it writes the save types under the
// names the game's files carry. --canonical also fails unless the runtime, writing back the value
// it read (with the same shared strings), produces the file's very bytes; that holds only for a
// file whose library name is this program's.
//
// The reader is strict: a member missing from the stream, bytes after the end record or a root
// that is not the save record are errors. Exit status 0 with the JSON on standard output; 1 when
// the runtime rejects the file (the exception on standard error); 2 for a bad command line.
using System;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

// The save types, in the global namespace as the game declares them. Built with VALUE_TYPES they
// are structs, else classes: the runtime lays the two out differently.
#if VALUE_TYPES
[Serializable]
public struct SaveData
#else
[Serializable]
public class SaveData
#endif
{
    public int level;
    public int levelLoop;
    public int globalCurrentLevel;
    public int money;
    public EntityData[] allEntity;
}

#if VALUE_TYPES
[Serializable]
public struct EntityData
#else
[Serializable]
public class EntityData
#endif
{
    public string entityName;
    public int indexInMerge;
}

// The stream names the save types inside whatever library the game was built as: read those
// names as our types, and leave every other type to the runtime, which refuses what a save file
// has no use for.
sealed class SaveTypeBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        switch (typeName)
        {
            case "SaveData": return typeof(SaveData);
            case "EntityData": return typeof(EntityData);
            case "EntityData[]": return typeof(EntityData[]);
            default: return null;
        }
    }
}

static class RecordJson
{
    // Public fields in declaration order; numbers, strings, arrays and nested records.
    public static void Append(StringBuilder json, object value)
    {
        if (value == null)
        {
            json.Append("null");
        }
        else if (value is int)
        {
            json.Append(((int)value).ToString(CultureInfo.InvariantCulture));
        }
        else if (value is string)
        {
            AppendString(json, (string)value);
        }
        else if (value is Array)
        {
            json.Append('[');
            string separator = "";
            foreach (object entry in (Array)value)
            {
                json.Append(separator);
                Append(json, entry);
                separator = ",";
            }
            json.Append(']');
        }
        else
        {
            json.Append('{');
            string separator = "";
            foreach (FieldInfo field in value.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
            {
                json.Append(separator);
                AppendString(json, field.Name);
                json.Append(':');
                Append(json, field.GetValue(value));
                separator = ",";
            }
            json.Append('}');
        }
    }

    static void AppendString(StringBuilder json, string text)
    {
        json.Append('"');
        foreach (char c in text)
        {
            if (c == '"' || c == '\\')
                json.Append('\\').Append(c);
            else if (c < ' ')
                json.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
            else
                json.Append(c);  // surrogate pairs stay pairs: the UTF-8 writer joins them
        }
        json.Append('"');
    }
}

static class SaveReader
{
    static int Main(string[] args)
    {
        bool canonical = false;
        string path = null;
        foreach (string arg in args)
        {
            if (arg == "--canonical")
                canonical = true;
            else if (arg.StartsWith("-") || path != null)
                return Usage();
            else
                path = arg;
        }
        if (path == null)
            return Usage();

        try
        {
            BinaryFormatter formatter = new BinaryFormatter();
            formatter.Binder = new SaveTypeBinder();
            formatter.AssemblyFormat = FormatterAssemblyStyle.Full;  // a member the stream lacks is an error

            byte[] bytes = File.ReadAllBytes(path);
            object record;
            using (MemoryStream stream = new MemoryStream(bytes, false))
            {
                record = formatter.Deserialize(stream);
                if (stream.Position != stream.Length)
                    throw new SerializationException(string.Format(CultureInfo.InvariantCulture,
                        "{0} byte(s) after the end record", stream.Length - stream.Position));
            }
            if (record == null || record.GetType() != typeof(SaveData))
                throw new SerializationException("the root object is " + (record == null ? "null" : record.GetType().FullName));
            if (canonical)
                RequireSameBytes(formatter, record, bytes);

            StringBuilder json = new StringBuilder();
            RecordJson.Append(json, record);
            json.Append('\n');
            using (Stream stdout = Console.OpenStandardOutput())
            {
                byte[] utf8 = new UTF8Encoding(false).GetBytes(json.ToString());
                stdout.Write(utf8, 0, utf8.Length);
            }
            return 0;
        }
        catch (Exception error)
        {
            for (Exception e = error; e != null; e = e.InnerException)
                Console.Error.WriteLine("{0}: {1}", e.GetType().FullName, e.Message);
            return 1;
        }
    }

    static void RequireSameBytes(BinaryFormatter formatter, object record, byte[] file)
    {
        byte[] written;
        using (MemoryStream stream = new MemoryStream())
        {
            formatter.Serialize(stream, record);
            written = stream.ToArray();
        }
        int same = 0;
        while (same < written.Length && same < file.Length && written[same] == file[same])
            same++;
        if (same == written.Length && same == file.Length)
            return;
        throw new SerializationException(string.Format(CultureInfo.InvariantCulture,
            "the runtime writes this record differently: {0} bytes against the file's {1}, first difference at offset {2}",
            written.Length, file.Length, same));
    }

    static int Usage()
    {
        Console.Error.WriteLine("usage: mono GameScripts.exe [--canonical] FILE");
        return 2;
    }
}
