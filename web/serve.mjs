// Serves the built page from its folder on the local machine: each file as it was compressed at
// build time (FILE.br, else FILE.gz, beside it) when the browser accepts that encoding, with its
// type, and with a validator so that a reload asks only whether a file changed. Nothing outside
// the folder is served.
// usage: node serve.mjs FOLDER [PORT] [HOST]   (defaults 8080 and 127.0.0.1)
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
// The names never change from build to build, so every answer is checked again before use; the
// ETag makes that check a small 304. The service worker keeps the copy used offline.
const kCacheControl = 'no-cache';
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

function fileIn(folder, urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  const file = resolve(folder, `.${name.endsWith('/') ? `${name}emberclash.html` : name}`);
  return file.startsWith(folder + sep) ? file : null;
}

function statFile(file) {
  const info = statSync(file, { throwIfNoEntry: false });
  return info?.isFile() ? info : null;
}

// The stored form to send: a compressed sibling the browser accepts, else the file itself.
function chooseForm(file, acceptEncoding) {
  const accepted = new Set(String(acceptEncoding ?? '').split(',').map((part) => part.split(';')[0].trim().toLowerCase()));
  for (const [encoding, suffix] of kEncodings) {
    if (!accepted.has(encoding)) continue;
    const info = statFile(file + suffix);
    if (info) return { path: file + suffix, info, encoding };
  }
  const info = statFile(file);
  return info ? { path: file, info, encoding: null } : null;
}

export function createPageServer(folder) {
  const root = resolve(folder);
  return createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileIn(root, new URL(request.url, 'http://page').pathname);
    const form = file && !kEncodings.some(([, suffix]) => file.endsWith(suffix)) ? chooseForm(file, request.headers['accept-encoding']) : null;
    if (!form) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    const etag = `"${form.info.size.toString(16)}-${Math.floor(form.info.mtimeMs).toString(16)}${form.encoding ? `-${form.encoding}` : ''}"`;
    const headers = {
      'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': kCacheControl,
      ETag: etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (form.encoding) headers['Content-Encoding'] = form.encoding;
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = form.info.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(form.path).on('error', () => response.destroy()).pipe(response);
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [folder, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!folder || !statSync(folder, { throwIfNoEntry: false })?.isDirectory()) {
    console.error('usage: node serve.mjs FOLDER [PORT] [HOST]');
    process.exit(2);
  }
  createPageServer(folder).listen(Number(port), host, () => {
    console.log(`open http://${host === '0.0.0.0' ? 'localhost' : host}:${port}/emberclash.html (Ctrl-C stops)`);
  });
}
