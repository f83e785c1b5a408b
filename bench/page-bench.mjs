// The page in headless Chromium, one thread, each figure beside its target: the first picture
// after asking for the page from a local server, every gallery thumbnail, the full picture at
// grid 128, 800 x 800, and the drag preview, timed in the browser on the page's own engine; the
// .wasm's size.
//   NODE_PATH=build/page-test/node_modules node bench/page-bench.mjs build/web
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const require = createRequire(path.join(process.env.NODE_PATH ?? '.', 'x.js'));
const puppeteer = require('puppeteer-core');
const pageDir = path.resolve(process.argv[2]);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const file = path.join(pageDir, path.normalize(new URL(request.url, 'http://here').pathname));
  if (!file.startsWith(pageDir) || !fs.existsSync(file)) return response.writeHead(404).end();
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-bench-'));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--force-device-scale-factor=1', `--user-data-dir=${profile}`] });
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

console.log(`machine: ${os.cpus().length} cores; the page draws on one thread`);
const firsts = [], galleries = [];
for (let run = 0; run < 5; ++run) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 800, deviceScaleFactor: 1 });
  await page.setCacheEnabled(false);
  const asked = Date.now();
  await page.goto(base);
  await page.waitForSelector('body[data-first-picture]');
  firsts.push(Number(await page.$eval('body', (b) => b.dataset.firstPicture)));
  await page.waitForSelector('body[data-thumbnails="drawn"]', { timeout: 120000 });
  galleries.push(Date.now() - asked);
  await page.close();
}
console.log(`first picture after asking for the page: ${median(firsts)} ms (median of 5)   target <= 500 ms`);
console.log(`every gallery thumbnail drawn: ${median(galleries)} ms (median of 5)   target <= 5000 ms`);

const page = await browser.newPage();
await page.goto(`${base}#size=800x800&embed=1`);
await page.waitForSelector('body[data-picture="full"]');
const [full, preview] = await page.evaluate(async () => {
  const { default: createEngine } = await import('./engine.js');
  const engine = await createEngine();
  const view = new engine.View();
  view.setAddress('grid=128\n');
  const time = (preview) => {
    const times = [];
    view.press(true);
    for (let i = 0; i < 21; ++i) {
      view.dragBy(i, i);
      const start = performance.now();
      view.draw(800, 800, preview);
      times.push(performance.now() - start);
    }
    return times.sort((a, b) => a - b)[10];
  };
  time(false);
  return [time(false), time(true)];
});
console.log(`full picture, grid 128, 800 x 800, turned between pictures: ${full.toFixed(1)} ms (median of 21)   target <= 16 ms`);
console.log(`drag preview, 800 x 800: ${preview.toFixed(2)} ms (median of 21)   target <= 4 ms`);
const wasm = fs.readFileSync(path.join(pageDir, 'engine.wasm'));
console.log(`engine.wasm: ${wasm.length} bytes, ${zlib.gzipSync(wasm, { level: 9 }).length} gzipped, ` +
            `${zlib.brotliCompressSync(wasm).length} with brotli   target <= 1048576 bytes`);
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
