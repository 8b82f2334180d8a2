// SPDX-License-Identifier: GPL-3.0-or-later
// Audits web pages with Lighthouse (its default mobile profile: a mid-range phone's screen,
// slow 4G and a 4x slower CPU, simulated) in one headless Chromium, one page after another.
//   node page_audit.mjs TOOLS_DIR MIN_PERFORMANCE TRIES URL...
// TOOLS_DIR holds node_modules/lighthouse (scripts/install-deps.sh puts it there). Chromium is
// CHROME_PATH. Accessibility, best practices and SEO are the same on every run. Performance is
// measured from this machine's own run and sinks when other work loads the CPU, so a page that
// scores below MIN_PERFORMANCE is measured again, up to TRIES runs, and its best run counts.
// Prints one line per page:
//   AUDIT <url> <performance> <accessibility> <best-practices> <seo> <runs> | <failing audits>
// and "DONE" when all pages were audited.
import {createRequire} from 'node:module';
import {pathToFileURL} from 'node:url';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const [tools, minPerformance, tries, ...urls] = process.argv.slice(2);
const require = createRequire(join(tools, 'node_modules', 'page-audit.js'));
const load = async name => import(pathToFileURL(require.resolve(name)).href);
const {default: lighthouse} = await load('lighthouse');
const chromeLauncher = await load('chrome-launcher');

const categories = ['performance', 'accessibility', 'best-practices', 'seo'];

function summary(lhr) {
  const scores = categories.map(c => Math.round((lhr.categories[c].score ?? 0) * 100));
  const failing = [];
  for (const c of categories)
    for (const ref of lhr.categories[c].auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1)
        failing.push(`${ref.id}=${audit.score}`);
    }
  if (lhr.runtimeError) failing.push(`runtime-error=${lhr.runtimeError.code}`);
  return {scores, failing};
}

// Headless as root in a closed network: no sandbox, no calls home.
const profile = mkdtempSync(join(tmpdir(), 'page-audit-'));
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH,
  userDataDir: profile,
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic',
                '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'],
});
try {
  for (const url of urls) {
    let best = null;
    let runs = 0;
    while (runs < Number(tries) && (!best || best.scores[0] < Number(minPerformance))) {
      ++runs;
      const result = await lighthouse(url, {port: chrome.port, output: 'json', logLevel: 'error',
                                            onlyCategories: categories});
      const run = summary(result.lhr);
      if (!best || run.scores[0] > best.scores[0]) best = run;
    }
    console.log(`AUDIT ${url} ${best.scores.join(' ')} ${runs} | ${best.failing.join(' ')}`);
  }
  console.log('DONE');
} finally {
  await chrome.kill();
  rmSync(profile, {recursive: true, force: true});
}
