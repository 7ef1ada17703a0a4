// The browser edition speaks the browser's language (navigator.languages): a page opened by a
// browser set to Japanese, then to Arabic, shows the game's texts in that language, and one set
// to a language the game lacks falls back to its next preference; a second tab of the same
// browser says in that language, before its own game loads, that the game is open in another.
// Usage: node web/test/language-test.mjs BUILD_WEB
import { resolve } from 'node:path';
import { serve } from './serve.mjs';
import { dump, load, openBrowser } from './web-test.mjs';

const root = resolve(process.argv[2] || 'build-web');
const CASES = [
  { locale: 'ja-JP', language: 'ja', text: 'スコア', notice: 'tumblor は別のタブで開いています。', loading: '読み込み中…' },
  { locale: 'ar-EG', language: 'ar', text: 'النقاط', notice: 'tumblor مفتوح في علامة تبويب أخرى.', loading: 'جارٍ التحميل…' },
  { locale: 'nl-NL', language: 'en', text: 'SCORE', notice: 'tumblor is open in another tab.', loading: 'Loading…' },
];

async function main() {
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    for (const { locale, language, text, notice, loading } of CASES) {
      const browser = await openBrowser({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, locale });
      try {
        const page = browser.context.pages()[0] || await browser.context.newPage();
        const problems = [];
        await load(page, url, problems);
        const state = await dump(page);
        if (problems.length) throw new Error(`${locale}: ${problems.join('; ')}`);
        if (state.language !== language) throw new Error(`${locale}: the game speaks ${state.language}, not ${language}`);
        if (state.texts['TopPanel/SCORECaption'] !== text)
          throw new Error(`${locale}: the score's caption is "${state.texts['TopPanel/SCORECaption']}", not "${text}"`);
        const second = await browser.context.newPage();
        await second.goto(url);
        await second.waitForSelector('#notice:not([hidden])', { timeout: 20000 });
        const said = await second.textContent('#notice p');
        if (said !== notice) throw new Error(`${locale}: a second tab says "${said}", not "${notice}"`);
        const status = await second.textContent('#status');
        if (status !== loading) throw new Error(`${locale}: the loading screen says "${status}", not "${loading}"`);
        console.log(`language test: ${locale} → ${language}, "${text}", a second tab "${said}"`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error(`language test failed: ${error.message}`);
  process.exit(1);
});
