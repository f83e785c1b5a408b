// The page in Debian's headless Chromium, from a server on 127.0.0.1 that this test starts and
// stops: the embedded picture is velmora-render's PNG, pixel for pixel, for a few addresses; a
// drag turns the view and the address follows it; a link opens the same picture; a bad formula
// shows its diagnosis; a dropped surface file loads; velmora-render's videos and WebP play in it.
//   node tests/web/page-test.mjs BUILD/web BUILD/app/velmora-render
// puppeteer-core (tests/web/package.json) drives the browser; NODE_PATH names its node_modules.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(path.join(process.env.NODE_PATH ?? '.', 'x.js'));
const puppeteer = require('puppeteer-core');

const [pageDir, render] = process.argv.slice(2);
const chromium = '/usr/bin/chromium';
for (const [file, what] of [[path.join(pageDir, 'index.html'), 'the page: make web builds it'],
                            [chromium, 'Chromium: install the Debian package chromium (scripts/install-deps.sh does)']])
  if (!fs.existsSync(file)) {
    console.error(`${file} is missing: ${what}`);
    process.exit(1);
  }

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.mp4': 'video/mp4',
                '.webm': 'video/webm', '.webp': 'image/webp' };
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-page-'));
// The page's files, and under /made/ what the tests have velmora-render make.
const server = http.createServer((request, response) => {
  const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://here').pathname)).replace(/^\/+/, '');
  const made = name.startsWith('made/');
  const root = made ? work : pageDir;
  const file = path.join(root, made ? name.slice(5) : name === '' ? 'index.html' : name);
  if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true,
  args: ['--no-sandbox', '--force-device-scale-factor=1', `--user-data-dir=${path.join(work, 'profile')}`],
});

// velmora-render's PNG of the options, as RGB bytes (read by Pillow).
function rendered(options, width, height) {
  const out = path.join(work, 'expected.png');
  execFileSync(render, [...options, '--size', `${width}x${height}`, '-o', out]);
  return execFileSync('/usr/bin/python3', ['-c',
    'import sys; from PIL import Image; sys.stdout.buffer.write(Image.open(sys.argv[1]).convert("RGB").tobytes())',
    out], { maxBuffer: 1 << 26 });
}

async function open(fragment, viewport = { width: 1100, height: 720 }) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${base}#${fragment}`);
  await page.waitForSelector('body[data-picture="full"]', { timeout: 20000 });
  page.errors = errors;
  return page;
}

// The canvas's pixels as RGB bytes.
async function canvasRgb(page) {
  const rgba = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  });
  return Buffer.from(rgba.filter((_, i) => i % 4 !== 3));
}

const differing = (a, b) => {
  if (a.length !== b.length) return `sizes ${a.length} and ${b.length}`;
  let count = 0;
  for (let i = 0; i < a.length; i += 3)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  return count;
};

const cone = '0\n1\n0\n6.28\nu*cos(v)\nu*sin(v)\nu\n';
const own = path.join(work, 'own.vlm');
fs.writeFileSync(own, '0\n2\n-3.14159\n3.14159\nu*cos(v)\nu*sin(v)\nsin(3*u)/3\n');

const tests = {
  async 'the embedded picture is velmora-render\'s for the same options'() {
    const cases = [
      ['size=320x240&embed=1', [], 320, 240],
      ['hidden=exact&grid=48&size=320x240&embed=1', ['--hidden', 'exact', '--grid', '48'], 320, 240],
      ['x=u*cos(v)&y=u*sin(v)&z=sin(3*u)/3&u=0,2&v=-3.14159,3.14159&grid=40&angles=60,20,10&shading=smooth' +
         '&size=300x200&embed=1', [own, '--grid', '40', '--angles', '60,20,10', '--shading', 'smooth'], 300, 200],
      ['implicit=x%5E4%2By%5E4%2Bz%5E4-1&box=-1.3,1.3,-1.3,1.3,-1.3,1.3&cells=31&size=200x160&embed=1',
       ['--implicit', 'x^4+y^4+z^4-1', '--box', '-1.3,1.3,-1.3,1.3,-1.3,1.3', '--cells', '31'], 200, 160],
    ];
    for (const [fragment, options, width, height] of cases) {
      const page = await open(fragment);
      const box = await page.evaluate(() => {
        const r = document.getElementById('picture').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height, document.getElementById('panel').offsetParent === null];
      });
      if (box.join() !== [0, 0, width, height, true].join()) throw new Error(`${fragment}: the canvas sits at ${box}`);
      const wrong = differing(await canvasRgb(page), rendered(options, width, height));
      if (wrong !== 0) throw new Error(`${fragment}: ${wrong} pixels differ from velmora-render's`);
      if (page.errors.length) throw new Error(page.errors.join('; '));
      await page.close();
    }
  },

  async 'a drag turns the view, the address follows, and the link opens the same picture'() {
    const page = await open('');
    const box = await (await page.$('#picture')).boundingBox();
    const x = box.x + box.width / 2, y = box.y + box.height / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    for (let step = 1; step <= 6; ++step) await page.mouse.move(x + 5 * step, y + 2 * step);
    await page.mouse.up();
    await page.mouse.move(x, y);
    await page.mouse.down({ button: 'right' });
    await page.mouse.move(x + 5, y + 7);
    await page.mouse.up({ button: 'right' });
    await page.waitForSelector('body[data-picture="full"]');
    const hash = await page.evaluate(() => location.hash);
    for (const part of ['angles=60,57,17', 'eye=47'])
      if (!hash.includes(part)) throw new Error(`the address after the drag is ${hash}`);
    const url = page.url();
    const shared = await open(url.slice(url.indexOf('#') + 1));
    const wrong = differing(await canvasRgb(shared), await canvasRgb(page));
    if (wrong !== 0) throw new Error(`the shared link shows ${wrong} pixels otherwise`);
    await page.close();
    await shared.close();
  },

  async 'a bad formula shows its diagnosis as it is typed'() {
    const page = await open('');
    const field = await page.$('input[data-key="x"]');
    await field.click({ clickCount: 3 });
    await field.type('tan(u)');
    const shown = await page.$eval('#problem', (p) => p.textContent);
    if (shown !== 'x: character 1: the language has no tan: write tg(u)') throw new Error(`shown: ${shown}`);
    if (!(await page.$eval('input[data-key="x"]', (f) => f.classList.contains('wrong'))))
      throw new Error('the field is not marked');
    await field.click({ clickCount: 3 });
    await field.type('tg(u)');
    if ((await page.$eval('#problem', (p) => p.textContent)) !== '') throw new Error('the problem stays');
    if (!(await page.evaluate(() => location.hash)).includes('x=tg(u)')) throw new Error('the address lacks x');
    await page.close();
  },

  async 'velmora-render\'s videos play and its WebP shows, in the browser'() {
    for (const name of ['turn.mp4', 'turn.webm', 'turn.webp'])
      execFileSync(render, ['--turn', 'y', '--grid', '16', '--size', '160x120', '-o', path.join(work, name)]);
    const page = await browser.newPage();
    const made = base.replace('index.html', 'made/');
    await page.setContent(`<video id="mp4" src="${made}turn.mp4" muted></video>` +
                          `<video id="webm" src="${made}turn.webm" muted></video><img id="webp" src="${made}turn.webp">`);
    await page.waitForFunction(() => ['mp4', 'webm'].every((id) => document.getElementById(id).readyState >= 1 ||
                                                                    document.getElementById(id).error) &&
                                     document.getElementById('webp').complete, { timeout: 20000 });
    const seen = await page.evaluate(() => [
      ...['mp4', 'webm'].map((id) => {
        const v = document.getElementById(id);
        return `${id} ${v.error ? 'error ' + v.error.code : `${v.videoWidth}x${v.videoHeight} ${v.duration}s`}`;
      }),
      `webp ${document.getElementById('webp').naturalWidth}x${document.getElementById('webp').naturalHeight}`]);
    // 36 frames of 50 ms.
    if (seen.join() !== 'mp4 160x120 1.8s,webm 160x120 1.8s,webp 160x120') throw new Error(seen.join('; '));
    await page.close();
  },

  async 'a dropped surface file loads'() {
    const page = await open('');
    await page.evaluate((text) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], 'cone.vlm'));
      document.getElementById('stage').dispatchEvent(
        new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, cone);
    await page.waitForFunction(() => document.querySelector('input[data-key="z"]').value === 'u');
    const hash = await page.evaluate(() => location.hash);
    if (!hash.includes('z=u&') || !hash.includes('v=0,6.28')) throw new Error(`the address is ${hash}`);
    await page.close();
  },
};

let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  try {
    await test();
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failed;
    console.log(`not ok - ${name}: ${error.message}`);
  }
}
await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
process.exit(failed === 0 ? 0 : 1);
