// Lighthouse (npm lighthouse, mobile: slow 4G and a processor four times slower) on the page as scripts/web
// serves it, three runs in Debian's Chromium. The scores are printed, with the median of the three for
// performance, which is reported; accessibility, best practices and SEO must reach 95, 100 and 90.
//   node tests/web/lighthouse_test.mjs WEB_DIR
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { needs } from './needs.mjs';
import { serve } from './serve.mjs';

const web = resolve(process.argv[2] || 'build/web');
if (!existsSync(join(web, 'index.html'))) {
  console.log(`no web build in ${web}: build the web preset first`);
  process.exit(77);
}
const { default: lighthouse } = await needs(() => import('lighthouse'));
const { startChromiumForPort } = await needs(() => import('./browsers.mjs'));
const RUNS = 3;
const GATES = { accessibility: 95, 'best-practices': 100, seo: 90 };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test(`Lighthouse, mobile, ${RUNS} runs: accessibility >= 95, best practices 100, SEO >= 90`, async () => {
  const server = await serve(web);
  const runs = [];
  try {
    for (let k = 0; k < RUNS; ++k) {
      // A fresh browser each run, so that nothing is cached from the one before.
      const chromium = await startChromiumForPort();
      try {
        // localhost, which browsers count as secure, as a phone's https address would be.
        const url = server.url.replace('127.0.0.1', 'localhost');
        const { lhr } = await lighthouse(url, { port: chromium.port, output: 'json', logLevel: 'error' });
        assert.equal(lhr.runtimeError, undefined, `Lighthouse could not run: ${lhr.runtimeError?.message}`);
        const scores = Object.fromEntries(Object.entries(lhr.categories).map(([id, c]) => [id, Math.round(c.score * 100)]));
        const tasks = lhr.audits['long-tasks'].details?.items ?? [];
        const longest = Math.round(Math.max(0, ...tasks.map((task) => task.duration)));
        runs.push({ scores, longest, tbt: Math.round(lhr.audits['total-blocking-time'].numericValue) });
        const failed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 &&
          !['informative', 'manual', 'notApplicable'].includes(a.scoreDisplayMode)).map((a) => a.id);
        console.log(`run ${k + 1}: ${JSON.stringify(scores)}, LCP ${lhr.audits['largest-contentful-paint'].displayValue},` +
          ` TBT ${runs.at(-1).tbt} ms, longest task ${longest} ms; below full marks: ${failed.join(', ') || 'none'}`);
      } finally {
        await chromium.close();
      }
    }
  } finally {
    await server.close();
  }
  const medians = Object.fromEntries(Object.keys(runs[0].scores).map((id) => [id, median(runs.map((r) => r.scores[id]))]));
  console.log(`median of ${RUNS}: ${JSON.stringify(medians)} (performance is reported, the others must reach ` +
    `${JSON.stringify(GATES)}); longest task ${median(runs.map((r) => r.longest))} ms, TBT ${median(runs.map((r) => r.tbt))} ms`);
  for (const [id, least] of Object.entries(GATES)) {
    for (const run of runs) assert.ok(run.scores[id] >= least, `${id} ${run.scores[id]} is below ${least}`);
  }
});
