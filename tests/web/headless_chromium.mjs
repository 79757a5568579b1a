// What the page test and scripts/measure_web.sh share: headless Chromium with software WebGL,
// launched through the puppeteer-core installed in BUILD_DIR, and the game's store key of a name.
import { createRequire } from "node:module";
import { join } from "node:path";

// Opens headless Chromium (SOIREE_CHROMIUM, default Debian's) on the profile folder `profile`,
// drawing WebGL with SwiftShader and playing sound without a gesture.
export function launchChromium(buildDir, profile) {
  const puppeteer = createRequire(join(buildDir, "node_modules", "puppeteer-core"))("puppeteer-core");
  return puppeteer.launch({
    executablePath: process.env.SOIREE_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
           "--disable-dev-shm-usage", "--autoplay-policy=no-user-gesture-required"],
  });
}

// The store key of an object's path: the decimal 32-bit FNV-1a of the text as a signed number, as
// the game computes instance keys.
export function storeKey(text) {
  let hash = 2166136261;
  for (const byte of Buffer.from(text)) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
  return String(hash | 0);
}
