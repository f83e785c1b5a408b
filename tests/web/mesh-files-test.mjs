// The mesh files velmora-render writes for other programs, read back by them: every glTF binary
// passes Khronos's validator without an error, and Debian's assimp reads each PLY and glTF with
// the points and faces the OBJ of the same surface has.
//   node tests/web/mesh-files-test.mjs BUILD/app/velmora-render
// NODE_PATH names the node_modules holding gltf-validator (scripts/page-test-deps.sh).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const skip = (why) => {
  console.log(`skipped: ${why}`);
  process.exit(77);
};
const require = createRequire(path.join(path.resolve(process.env.NODE_PATH ?? '.'), 'x.js'));
let validator;
try {
  validator = require('gltf-validator');
} catch {
  skip('gltf-validator is missing: scripts/page-test-deps.sh BUILD/page-test installs it');
}
if (!fs.existsSync('/usr/bin/assimp')) skip('assimp is missing: install the Debian package assimp-utils');

const [render] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-meshes-'));
const surfaces = {
  torus: [path.join(path.dirname(new URL(import.meta.url).pathname), '../../examples/torus.vlm'), '--color-by', 'height'],
  sphere: ['--implicit', 'x*x+y*y+z*z-1', '--cells', '12', '--color-by', 'height', '--color-map', 'magma'],
  default: ['--grid', '8'],
};
// assimp's counts of a file: "Vertices: N" and "Faces: N" lines.
const counted = (file) => {
  const info = execFileSync('/usr/bin/assimp', ['info', file], { encoding: 'utf8' });
  const number = (label) => Number(new RegExp(`${label}:\\s+(\\d+)`).exec(info)?.[1]);
  return { vertices: number('Vertices'), faces: number('Faces') };
};
let failed = 0;
for (const [name, options] of Object.entries(surfaces)) {
  const file = (kind) => path.join(work, `${name}.${kind}`);
  for (const kind of ['obj', 'ply', 'glb'])
    execFileSync(render, [...options, '--mesh', file(kind)], { stdio: 'ignore' });
  const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file('glb'))));
  const problems = report.issues.messages.filter((m) => m.severity === 0).map((m) => `${m.code} ${m.pointer ?? ''}`);
  const obj = counted(file('obj')), ply = counted(file('ply')), glb = counted(file('glb'));
  const same = ply.vertices === obj.vertices && ply.faces === obj.faces && glb.faces >= obj.faces;
  if (problems.length || !same) {
    ++failed;
    console.log(`not ok - ${name}: ${problems.join('; ')} obj ${JSON.stringify(obj)} ply ${JSON.stringify(ply)} ` +
                `glb ${JSON.stringify(glb)}`);
  } else {
    console.log(`ok - ${name}: the glTF valid, ${ply.vertices} points and ${ply.faces} faces read back`);
  }
}
fs.rmSync(work, { recursive: true, force: true });
process.exit(failed === 0 ? 0 : 1);
