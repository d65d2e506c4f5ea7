// Writes FILE.br and FILE.gz beside each of the page's files named that compresses (text and
// WebAssembly; PNG pictures are compressed already), for web/serve.mjs to send as they are.
// A compressed copy newer than its file is kept.
// usage: node precompress.mjs FOLDER FILE...   (the files relative to the folder)
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const kCompressible = /\.(html|js|mjs|wasm|data|json|webmanifest)$/;
const kSmallest = 512;  // bytes: below this the encoding's own overhead outweighs the gain

function isFresh(copy, source) {
  const info = statSync(copy, { throwIfNoEntry: false });
  return info !== undefined && info.mtimeMs >= source.mtimeMs;
}

const [folder, ...names] = process.argv.slice(2);
if (!folder || names.length === 0) {
  console.error('usage: node precompress.mjs FOLDER FILE...');
  process.exit(2);
}
let before = 0, after = 0;
for (const file of names.filter((name) => kCompressible.test(name)).map((name) => join(folder, name))) {
  const source = statSync(file);
  if (source.size < kSmallest) continue;
  const bytes = readFileSync(file);
  if (!isFresh(`${file}.br`, source)) {
    writeFileSync(`${file}.br`, brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
  }
  if (!isFresh(`${file}.gz`, source)) writeFileSync(`${file}.gz`, gzipSync(bytes, { level: 9 }));
  before += source.size;
  after += statSync(`${file}.br`).size;
}
console.log(`web: the page's files, ${(before / 1e6).toFixed(2)} MB, are ${(after / 1e6).toFixed(2)} MB compressed (brotli)`);
