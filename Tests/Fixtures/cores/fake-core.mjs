// A scripted stand-in for the core, for supervisor and channel tests. It records every launch
// (arguments, environment, the data-key line) in <user-data>/launches.jsonl and behaves as
// <user-data>/script.json says; entry n of "launches" scripts the n-th launch (the last one repeats).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const args = process.argv.slice(2);
const userData = args[args.indexOf('--user-data') + 1];
const launchesFile = path.join(userData, 'launches.jsonl');
const scriptFile = path.join(userData, 'script.json');

const readJson = (file, fallback) => (fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : fallback);
const previousLaunches = fs.existsSync(launchesFile) ? fs.readFileSync(launchesFile, 'utf8').split('\n').filter(Boolean).length : 0;
const launches = readJson(scriptFile, {}).launches ?? [{}];
const script = launches[Math.min(previousLaunches, launches.length - 1)];

const send = (message) => process.stdout.write(JSON.stringify(message) + '\n');
const sendEvent = (name, data) => send({ jsonrpc: '2.0', method: 'event', params: { name, data } });
const note = (text) => fs.appendFileSync(path.join(userData, 'notes.log'), text + '\n');

const expectsKeyLine = args.includes('--data-key-stdin');
let keyLine = null;
let pending = Buffer.alloc(0);

function record() {
  const entry = { argv: process.argv.slice(1), env: process.env, keyLine, pid: process.pid };
  fs.appendFileSync(launchesFile, JSON.stringify(entry) + '\n');
}

function begin() {
  record();
  for (const line of script.stderr ?? []) process.stderr.write(line + '\n');
  const ready = script.ready === undefined ? { coreVersion: 'test-1', protocolVersion: 1 } : script.ready;
  // A process of its own that inherits the core's output and error pipes and outlives the core.
  if (script.grandchild) {
    const child = spawn('sleep', ['30'], { stdio: ['ignore', 'inherit', 'inherit'], detached: true });
    note(`grandchild ${child.pid}`);
    child.unref();
  }
  // One that keeps the output full of short event lines and outlives the core: it enlarges the pipe
  // to 1 MiB, so the app cannot empty it between two of its writes, and tries a full pipe again at
  // once (the output is non-blocking).
  if (script.grandchildFlood) {
    const line = JSON.stringify({ jsonrpc: '2.0', method: 'event', params: { name: 'noise' } }) + '\n';
    const writer = [
      'import fcntl, os',
      'fcntl.fcntl(1, 1031, 1 << 20)',
      `block = ${JSON.stringify(line)}.encode() * 1000`,
      `open(${JSON.stringify(path.join(userData, 'notes.log'))}, 'a').write('flooding\\n')`,
      'while True:',
      '    try: os.write(1, block)',
      '    except BlockingIOError: pass',
    ].join('\n');
    const child = spawn('python3', ['-c', writer], { stdio: ['ignore', 'inherit', 'ignore'], detached: true });
    note(`grandchild ${child.pid}`);
    child.unref();
  }
  setTimeout(() => {
    if (ready !== null) sendEvent('ready', ready);
    // Reads nothing for a while, so the app's requests wait in a full pipe.
    if (script.pauseInputMs) {
      process.stdin.pause();
      setTimeout(() => process.stdin.resume(), script.pauseInputMs);
    }
    for (const event of script.events ?? []) sendEvent(event.name, event.data);
    // Ends its output but keeps running (its input keeps it alive).
    if (script.closeStdoutAfterReady) process.stdout.end(() => fs.closeSync(1));
    // A broken core: a stream of bytes with no line feed, then one; or a flood of short error lines.
    if (script.stdoutFloodMiB) flood(process.stdout, script.stdoutFloodMiB, Buffer.alloc(1 << 20, 'x'), '\n');
    if (script.stderrFloodLines) flood(process.stderr, script.stderrFloodLines / 100000, Buffer.from('noise\n'.repeat(100000)), '');
  }, script.readyDelayMs ?? 0);
  if (script.exitAfterMs !== undefined) setTimeout(() => process.exit(script.exitCode ?? 0), script.exitAfterMs);
}

// Writes `chunks` copies of `chunk`, waiting whenever the pipe is full, then `tail`; notes when done.
function flood(stream, chunks, chunk, tail) {
  let left = chunks;
  const more = () => {
    while (left > 0) {
      --left;
      if (!stream.write(chunk)) return stream.once('drain', more);
    }
    stream.write(tail, () => note('flood done'));
  };
  more();
}

function handle(line) {
  const request = JSON.parse(line);
  const answer = (result) => send({ jsonrpc: '2.0', id: request.id, result });
  switch (request.method) {
    case 'echo': return answer(request.params);
    case 'hang': return undefined;
    case 'big': return answer('x'.repeat(request.params.size));
    case 'answerThenExit':
      answer(request.params);
      sendEvent('last.words', { id: request.id });
      return process.exit(0);
    case 'exit': return process.exit(request.params.code ?? 0);
    default: return send({ jsonrpc: '2.0', id: request.id, error: { code: -32601, message: 'MethodNotFound' } });
  }
}

process.stdin.on('data', (chunk) => {
  pending = Buffer.concat([pending, chunk]);
  let newline;
  while ((newline = pending.indexOf(10)) >= 0) {
    const line = pending.subarray(0, newline).toString('utf8');
    pending = pending.subarray(newline + 1);
    if (expectsKeyLine && keyLine === null) {
      keyLine = line + '\n';
      begin();
    } else {
      handle(line);
    }
  }
});

process.stdin.on('end', () => {
  note('stdin closed');
  // Whether the app had already taken its link socket away when it let go of the core.
  if (script.noteSocket) note(`socket ${fs.existsSync(script.noteSocket) ? 'present' : 'gone'}`);
  if (script.onStdinEnd !== 'ignore') process.exit(0);
});

process.on('SIGTERM', () => {
  note('SIGTERM');
  if (!script.ignoreSigterm) process.exit(143);
});

// Ends before the app could write its data-key line.
if (script.exitAtStart) {
  record();
  process.exit(1);
}
setInterval(() => {}, 60_000);
if (!expectsKeyLine) begin();
