// The page's main-thread time per frame at a full house, measured inside the page: every animation
// frame callback (the game's update and draw calls) is timed with performance.now(), beside the
// page's own split of the frame into its parts. Headless Chromium at a phone's 390 x 844 points,
// device pixel ratio 2, with the CPU throttled through the DevTools protocol
// (Emulation.setCPUThrottlingRate). Run through scripts/measure_web.sh.
//
//   node scripts/measure_web_frames.mjs BUILD_DIR [--throttle N] [--warm-up S] [--seconds S]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { launchChromium, storeKey } from "../tests/web/headless_chromium.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  if (at < 0) return fallback;
  const value = Number(args[at + 1]);
  if (!Number.isFinite(value) || value <= 0) {
    console.error(`measure_web_frames: ${name} needs a positive number (got ${args[at + 1]})`);
    process.exit(2);
  }
  return value;
};
const buildDir = resolve(args.find((arg, index) => !arg.startsWith("--") && !args[index - 1]?.startsWith("--")) ??
                         "build-web");
const throttle = option("--throttle", 4);
const warmUpSeconds = option("--warm-up", 40);
const seconds = option("--seconds", 20);

// A save with everything bought and all seven staff hired (tests/support/full_house_store.h).
function fullHouseSave() {
  const built = ["Tutorial", "MainRoom/Sofa1", "MainRoom/Sofa2", "MainRoom/Sofa3", "MainRoom/Sofa4",
                 "RoomB/BeerPong1", "RoomB/BeerPong2", "RoomB/BeerPong3", "RoomC/Grill1", "RoomC/Pool1",
                 "RoomC/Pool2", "MainRoom/Bar1", "MainRoom/Bar2", "RoomB/Bar3", "RoomC/Bar4", "MainRoom/CapStation",
                 "Staff/Waiter1", "Staff/Waiter2", "Staff/Waiter3", "Staff/Doorman", "Staff/CapAttendant",
                 "Staff/Cleaner1", "Staff/Cleaner2"];
  const named = ["Room1", "Room2", "Officer1", "Officer2", "Officer3", "OfficerType2", "OfficerType3",
                 "OfficerType4", "Officer2Type4"];
  const lines = [...built.map((path) => `${storeKey(path)}=1`), ...named.map((name) => `${name}=1`),
                 `${storeKey("MainRoom/CapStation")}1=3`];
  return `soiree-progress 1\n${lines.join("\n")}\nend ${lines.length}\n`;
}

// Times every animation frame callback; the game's loop runs in them. After each callback the
// page's own split of that frame (Module.soireeFrameSplit: the game's update, the frame's build,
// the world's and the UI's draw calls, in ms) is kept beside it; what the split does not cover is
// the loop's own overhead and whatever the browser runs in the callback.
function timeAnimationFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.soireeFrameMs = [];
  window.soireeFrameSplits = [];
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      const start = performance.now();
      try {
        callback(time);
      } finally {
        window.soireeFrameMs.push(performance.now() - start);
        const split = window.Module && window.Module.soireeFrameSplit;
        if (split) window.soireeFrameSplits.push(split());
      }
    });
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const server = await serveFolder(join(buildDir, "site"), 8730, 8739);
const profile = mkdtempSync(join(tmpdir(), "soiree-measure-"));
const browser = await launchChromium(buildDir, profile);
try {
  const seed = await browser.newPage();
  await seed.goto(`${server.url}no-such-page`);
  await seed.evaluate((text) => localStorage.setItem("soiree.progress", text), fullHouseSave());
  await seed.close();

  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(timeAnimationFrames);
  const problems = [];
  page.on("pageerror", (failure) => problems.push(failure.message));
  await page.goto(server.url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => {
    const state = window.Module && window.Module.soireeState && window.Module.soireeState();
    const parsed = typeof state === "string" ? JSON.parse(state) : state;
    return parsed && parsed.scene === "main";
  }, { timeout: 120000, polling: 200 });
  // The doorman fills the house while the CPU runs at full speed; then the throttled frames count.
  await sleep(warmUpSeconds * 1000);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  await sleep(2000);
  await page.evaluate(() => {
    window.soireeFrameMs.length = 0;
    window.soireeFrameSplits.length = 0;
  });
  await sleep(seconds * 1000);
  const { frames, splits } = await page.evaluate(() => ({
    frames: window.soireeFrameMs.slice(),
    splits: window.soireeFrameSplits.slice(),
  }));
  if (problems.length > 0) throw new Error(`the page failed: ${problems.join("; ")}`);
  if (frames.length === 0) throw new Error("no animation frames were timed");
  const times = frames.slice().sort((a, b) => a - b);
  const ms = (value) => value.toFixed(2);
  console.log(`web frame (390 x 844, dpr 2, CPU ${throttle}x slower, full house): frames=${times.length} ` +
              `(${(times.length / seconds).toFixed(1)} a second) ` +
              `p50=${ms(percentile(times, 50))}ms p95=${ms(percentile(times, 95))}ms ` +
              `p99=${ms(percentile(times, 99))}ms max=${ms(times[times.length - 1])}ms`);
  if (splits.length === frames.length) {
    // Each part's mean and p95 over the frames, and its mean over the slowest 5 % of frames: what
    // the frames at the p95 spend their time on.
    const slowest = frames.map((total, index) => ({ total, index })).sort((a, b) => b.total - a.total)
                          .slice(0, Math.max(1, Math.ceil(frames.length * 0.05)));
    const partsOf = (index) => {
      const split = splits[index];
      const covered = Object.values(split).reduce((sum, value) => sum + value, 0);
      return { ...split, other: frames[index] - covered };
    };
    const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
    for (const name of Object.keys(partsOf(0))) {
      const values = frames.map((_, index) => partsOf(index)[name]);
      const sorted = values.slice().sort((a, b) => a - b);
      console.log(`  ${name.padEnd(6)} mean=${ms(mean(values))}ms p95=${ms(percentile(sorted, 95))}ms ` +
                  `slowest-5%-mean=${ms(mean(slowest.map(({ index }) => values[index])))}ms`);
    }
  }
} finally {
  await browser.close();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
