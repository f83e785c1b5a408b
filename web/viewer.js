// Velmora's page: the engine (engine.js, engine.wasm) draws every picture; this script sizes the
// canvas, takes the mouse, the touches and the fields, and keeps the view in the address. In a
// worker it draws the gallery's thumbnails instead, so that the page never waits for them.
import createEngine from './engine.js';

const engine = await createEngine();

// The address's fragment as [key, value] pairs, and back; the engine takes them as lines.
function pairsOf(fragment) {
  return fragment.replace(/^#/, '').split('&').filter((part) => part !== '').map((part) => {
    const equals = part.indexOf('=');
    const decode = (text) => { try { return decodeURIComponent(text); } catch { return text; } };
    return equals < 0 ? [decode(part), ''] : [decode(part.slice(0, equals)), decode(part.slice(equals + 1))];
  });
}
const lines = (pairs) => pairs.map(([key, value]) => `${key}=${value}\n`).join('');
const linesToPairs = (text) => text.split('\n').filter((line) => line !== '').map((line) => {
  const equals = line.indexOf('=');
  return [line.slice(0, equals), line.slice(equals + 1)];
});
// Readable where the fragment allows it: commas, slashes, plus signs and stars stay as they are.
const encode = (text) => encodeURIComponent(text).replace(/%2C/g, ',').replace(/%2F/g, '/').replace(/%2B/g, '+');

function drawInto(context, view, width, height, preview) {
  const rgba = view.draw(width, height, preview);
  context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
}

if (typeof window === 'undefined') {
  // The thumbnail worker: one entry at a time, each with its own view.
  const view = new engine.View();
  self.onmessage = ({ data: { key, width, height } }) => {
    view.setAddress(`gallery=${key}\n`);
    const rgba = new Uint8ClampedArray(view.draw(width, height, false));
    self.postMessage({ key, rgba, width, height }, [rgba.buffer]);
  };
  self.postMessage({ ready: true });
} else {
  startPage();
}

function startPage() {
  const view = new engine.View();
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('picture');
  const context = canvas.getContext('2d');
  const problemLine = document.getElementById('problem');
  const panel = document.getElementById('panel');
  const fields = [...document.querySelectorAll('[data-key]')];

  // What the address holds for the page itself, not for the view.
  let embed = false, size = null;
  function readAddress() {
    const pairs = pairsOf(location.hash);
    embed = false;
    size = null;
    const viewPairs = [];
    for (const [key, value] of pairs) {
      if (key === 'embed') embed = value === '1';
      else if (key === 'size') {
        const match = /^(\d+)x(\d+)$/.exec(value);
        if (match) size = [Number(match[1]), Number(match[2])];
      } else viewPairs.push([key, value]);
    }
    const problems = view.setAddress(lines(viewPairs));
    showProblem(problems.trim());
    document.body.classList.toggle('embed', embed);
    if (size) {
      stage.style.width = `${size[0]}px`;
      stage.style.height = `${size[1]}px`;
      stage.style.flex = 'none';
    }
  }

  function showProblem(text) {
    problemLine.textContent = text;
  }

  // The view into the address and the fields, from one reading of its address.
  const surfaceKeys = new Set(['x', 'y', 'z', 'u', 'v', 'implicit', 'box', 'cells']);
  function showView() {
    const pairs = linesToPairs(view.address());
    const settings = new Map(pairs);
    if (size) pairs.push(['size', `${size[0]}x${size[1]}`]);
    if (embed) pairs.push(['embed', '1']);
    const fragment = '#' + pairs.map(([key, value]) => `${encode(key)}=${encode(value)}`).join('&');
    if (fragment !== location.hash) history.replaceState(null, '', fragment);
    panel.className = view.implicit() ? 'kind-implicit' : 'kind-parametric';
    document.getElementById('kind').value = view.implicit() ? 'implicit' : 'parametric';
    for (const field of fields) {
      if (field === document.activeElement) continue;
      const key = field.dataset.key;
      // A gallery entry's address names it, not its formulas: those come from the view.
      field.value = surfaceKeys.has(key) ? view.valueOf(key) : settings.get(key) ?? defaults[key] ?? '';
      field.classList.remove('wrong');
    }
  }
  const defaults = { grid: '32', angles: '30,45,12', eye: '40', hidden: 'painter', light: '-50,-50,100',
                     ambient: '25', rate: '255', power: '32', 'surface-color': '64,210,127',
                     background: '61,39,72', shading: 'flat', 'color-by': '', 'color-map': 'viridis',
                     'mesh-lines': '0', 'mesh-color': '0,0,0' };

  // The canvas at the screen's real pixels; the picture drawn once a frame at most.
  let lastFull = Infinity, pending = null, dragging = false;
  function canvasSize() {
    const ratio = window.devicePixelRatio || 1;
    const width = size ? size[0] : stage.clientWidth, height = size ? size[1] : stage.clientHeight;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    return [Math.max(1, Math.round(width * ratio)), Math.max(1, Math.round(height * ratio))];
  }
  function paint() {
    pending = null;
    const [width, height] = canvasSize();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    // While the mouse turns it: the full picture when the last one took at most 16 ms.
    const preview = dragging && lastFull > 16;
    const start = performance.now();
    try {
      drawInto(context, view, width, height, preview);
    } catch {
      // The engine's memory is the page's to grow, up to what the browser allows.
      showProblem(`Not enough memory for a picture of ${width} x ${height}.`);
      return;
    }
    const took = performance.now() - start;
    if (!preview) lastFull = took;
    document.body.dataset.picture = preview ? 'preview' : 'full';
    document.body.dataset.milliseconds = took.toFixed(2);
    // Since the page was asked for: what a reader waits.
    if (!document.body.dataset.firstPicture) document.body.dataset.firstPicture = performance.now().toFixed(0);
    if (!preview && view.mathErrors()) showProblem('Some points of the surface could not be evaluated.');
  }
  function repaint() {
    if (pending === null) pending = requestAnimationFrame(paint);
  }

  // Each field sets its key as it changes; a problem is shown and the view keeps what it had.
  for (const field of fields) {
    field.addEventListener(field.tagName === 'SELECT' ? 'change' : 'input', () => {
      const problem = view.set(field.dataset.key, field.value.trim());
      field.classList.toggle('wrong', problem !== '');
      showProblem(problem);
      if (problem === '') {
        showView();
        repaint();
      }
    });
  }
  document.getElementById('kind').addEventListener('change', (event) => {
    const implicitKind = event.target.value === 'implicit';
    const key = implicitKind ? 'implicit' : 'x';
    showProblem(view.set(key, view.valueOf(key) || (implicitKind ? 'x*x+y*y+z*z-1' : 'u')));
    showView();
    repaint();
  });

  // Left button: the X and Y angles; right button or Shift: Z and the eye. Two fingers are the
  // right button.
  const pointers = new Map();
  let pressAt = null;
  const centre = () => {
    let x = 0, y = 0;
    for (const p of pointers.values()) { x += p.x; y += p.y; }
    return [x / pointers.size, y / pointers.size];
  };
  function press(left) {
    view.press(left);
    pressAt = centre();
    dragging = true;
    canvas.style.cursor = 'grabbing';
    repaint();
  }
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('pointerdown', (event) => {
    canvas.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    press(pointers.size === 1 && event.button === 0 && !event.shiftKey);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!pointers.has(event.pointerId)) return;
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    const [x, y] = centre();
    view.dragBy(Math.round(x - pressAt[0]), Math.round(y - pressAt[1]));
    showView();
    repaint();
  });
  const release = (event) => {
    if (!pointers.delete(event.pointerId)) return;
    if (pointers.size > 0) {
      press(false);
      return;
    }
    dragging = false;
    canvas.style.cursor = 'grab';
    repaint();
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);

  // Files: the picture and the surface downloaded, a surface file opened or dropped.
  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  document.getElementById('save-png').addEventListener('click', () => {
    canvas.toBlob((blob) => download(blob, 'velmora.png'), 'image/png');
  });
  document.getElementById('save-surface').addEventListener('click', () => {
    download(new Blob([view.fileBytes()], { type: 'text/plain' }), `surface.${view.fileExtension()}`);
  });
  async function open(file) {
    const problem = view.load(file.name, await file.text());
    showProblem(problem);
    if (problem === '') {
      showView();
      repaint();
    }
  }
  const chooser = document.getElementById('file');
  document.getElementById('open').addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', () => { if (chooser.files[0]) open(chooser.files[0]); });
  stage.addEventListener('dragover', (event) => { event.preventDefault(); stage.classList.add('dropping'); });
  stage.addEventListener('dragleave', () => stage.classList.remove('dropping'));
  stage.addEventListener('drop', (event) => {
    event.preventDefault();
    stage.classList.remove('dropping');
    if (event.dataTransfer.files[0]) open(event.dataTransfer.files[0]);
  });

  readAddress();

  // The gallery: thumbnails drawn by the worker, in order, each shown as it comes.
  const gallery = document.getElementById('gallery');
  const entries = engine.gallery().split('\n').filter((line) => line !== '').map((line) => {
    const [key, name, description] = line.split('\t');
    return { key, name, description };
  });
  const thumbnails = new Map();
  for (const entry of entries) {
    const button = document.createElement('button');
    button.title = `${entry.name}: ${entry.description}`;
    button.dataset.key = entry.key;
    const thumb = document.createElement('canvas');
    thumb.width = 120;
    thumb.height = 90;
    button.append(thumb);
    button.addEventListener('click', () => {
      showProblem(view.set('gallery', entry.key));
      showView();
      repaint();
    });
    gallery.append(button);
    thumbnails.set(entry.key, thumb);
  }
  document.getElementById('search').addEventListener('input', (event) => {
    const words = event.target.value.toLowerCase();
    for (const entry of entries)
      gallery.querySelector(`[data-key="${entry.key}"]`).hidden =
        !(`${entry.name} ${entry.key}`.toLowerCase().includes(words));
  });
  if (!embed) {
    const worker = new Worker(new URL('./viewer.js', import.meta.url), { type: 'module' });
    let next = 0;
    const ask = () => {
      if (next < entries.length) worker.postMessage({ key: entries[next++].key, width: 120, height: 90 });
    };
    worker.onmessage = ({ data }) => {
      if (data.rgba) thumbnails.get(data.key).getContext('2d').putImageData(
        new ImageData(data.rgba, data.width, data.height), 0, 0);
      ask();
    };
  }

  window.addEventListener('hashchange', () => { readAddress(); showView(); repaint(); });
  window.addEventListener('resize', repaint);
  showView();
  repaint();
}
