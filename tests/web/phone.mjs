// A finger on a phone-sized browser page (a page of tests/web/driver.mjs): taps and drags as the browser
// reports real touches, one animation frame at a time, at places given as fractions of the page's width
// and height.
export const frames = (page, n) => page.evaluate((count) => new Promise((done) => {
  const step = () => (--count <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// The page's size in CSS pixels.
const size = (page) => page.evaluate(() => [window.innerWidth, window.innerHeight]);

// Down at FROM, along to TO over several frames, and up there (a tap when TO is FROM).
export async function touch(page, from, to = from) {
  const [width, height] = await size(page);
  const at = ([fx, fy]) => [Math.round(fx * width), Math.round(fy * height)];
  const finger = await page.touchStart(...at(from));
  await frames(page, 2);
  const steps = from === to ? 0 : 10;
  for (let k = 1; k <= steps; ++k) {
    const f = k / steps;
    await finger.move(...at([from[0] + (to[0] - from[0]) * f, from[1] + (to[1] - from[1]) * f]));
    await frames(page, 1);
  }
  await finger.end();
  await frames(page, 2);
}
