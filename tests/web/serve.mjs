// The web build served as scripts/web serves it (tools/web_serve.sh: nginx with the precompressed files
// and the cache headers), on a free port of the loopback address, with its log of what it sent. It can
// be shut down, as a network cut would.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const SERVE = join(dirname(fileURLToPath(import.meta.url)), '../../tools/web_serve.sh');

const freePort = () => new Promise((resolve, reject) => {
  const probe = createServer();
  probe.on('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

async function answers(url, seconds) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    try {
      await fetch(url, { method: 'HEAD' });
      return true;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  return false;
}

export async function serve(root) {
  const folder = mkdtempSync(join(tmpdir(), 'stackhive-served-'));
  const log = join(folder, 'access.log');
  const port = await freePort();
  const child = spawn(SERVE, ['--listen', `127.0.0.1:${port}`, '--log', log, root], { stdio: ['ignore', 'inherit', 'inherit'] });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  // A test that dies leaves no server behind.
  const stop = () => child.kill('SIGTERM');
  process.once('exit', stop);
  const url = `http://127.0.0.1:${port}/`;
  if (!(await answers(url, 10))) {
    child.kill('SIGTERM');
    throw new Error(`tools/web_serve.sh did not answer on ${url}`);
  }
  let open = true;
  return {
    url,
    // What was sent since the server started: one { path, status, bytes, encoding } per response, bytes
    // with the headers.
    sent: () => readFileSync(log, 'utf8').split('\n').filter(Boolean).map((line) => {
      const [path, status, bytes, encoding] = line.split(' ');
      return { path, status: Number(status), bytes: Number(bytes), encoding };
    }),
    close: async () => {
      if (open) stop();
      open = false;
      process.removeListener('exit', stop);
      await exited;
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
