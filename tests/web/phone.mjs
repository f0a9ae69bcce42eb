// A finger on a page of a touch-screen browser context: taps and drags as the browser reports real
// touches, one animation frame at a time, at places given as fractions of the page's width and height.
export const frames = (page, n) => page.evaluate((count) => new Promise((done) => {
  const step = () => (--count <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// Down at FROM, along to TO over several frames, and up there (a tap when TO is FROM).
export async function touch(page, from, to = from) {
  const { width, height } = page.viewportSize();
  const point = ([fx, fy]) => [{ x: fx * width, y: fy * height, id: 1 }];
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  await frames(page, 2);
  const steps = from === to ? 0 : 10;
  for (let k = 1; k <= steps; ++k) {
    const f = k / steps;
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: point([from[0] + (to[0] - from[0]) * f, from[1] + (to[1] - from[1]) * f]) });
    await frames(page, 1);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 2);
  await cdp.detach();
}
