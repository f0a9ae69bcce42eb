// Reads screenshots in a blank page of the browser itself: how much of a box of the picture shows a
// colour, and how much of a box differs between two pictures. Boxes are fractions of the width and
// height, [left, top, right, bottom] from the top left corner.
export async function pixelReader(browser) {
  const page = await browser.newPage();
  await page.evaluate(() => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const pixelsIn = (image, box, visit) => {
      const [x0, y0, x1, y1] = [box[0] * image.width, box[1] * image.height, box[2] * image.width,
        box[3] * image.height].map(Math.round);
      let count = 0;
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x, ++count) visit((y * image.width + x) * 4);
      }
      return count;
    };
    window.share = async (base64, hex, box, tolerance) => {
      const image = await decode(base64);
      const want = [(hex >> 16) & 255, (hex >> 8) & 255, hex & 255];
      let hits = 0;
      const count = pixelsIn(image, box, (i) => {
        const d = Math.hypot(image.data[i] - want[0], image.data[i + 1] - want[1], image.data[i + 2] - want[2]);
        if (d <= tolerance) ++hits;
      });
      return hits / Math.max(1, count);
    };
    window.differs = async (firstBase64, secondBase64, box) => {
      const [a, b] = [await decode(firstBase64), await decode(secondBase64)];
      if (a.width !== b.width || a.height !== b.height) return 1;
      let changed = 0;
      const count = pixelsIn(a, box, (i) => {
        const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
          Math.abs(a.data[i + 2] - b.data[i + 2]);
        if (d > 48) ++changed;
      });
      return changed / Math.max(1, count);
    };
    window.saturated = async (base64, box) => {
      const image = await decode(base64);
      let hits = 0;
      const count = pixelsIn(image, box, (i) => {
        const [r, g, b] = [image.data[i], image.data[i + 1], image.data[i + 2]];
        if (Math.max(r, g, b) - Math.min(r, g, b) > 70) ++hits;
      });
      return hits / Math.max(1, count);
    };
    // The middles of the patches of colour HEX in BOX, largest first, each at least MIN of the picture's
    // area: found on a grid of every fourth pixel and joined where they touch.
    window.patches = async (base64, hex, box, tolerance, min) => {
      const image = await decode(base64);
      const want = [(hex >> 16) & 255, (hex >> 8) & 255, hex & 255];
      const step = 4;
      const [x0, y0, x1, y1] = [box[0] * image.width, box[1] * image.height, box[2] * image.width,
        box[3] * image.height].map((v) => Math.round(v / step));
      const w = x1 - x0, h = y1 - y0;
      const hit = new Uint8Array(w * h);
      for (let gy = 0; gy < h; ++gy) {
        for (let gx = 0; gx < w; ++gx) {
          const i = (((gy + y0) * step) * image.width + (gx + x0) * step) * 4;
          const d = Math.hypot(image.data[i] - want[0], image.data[i + 1] - want[1], image.data[i + 2] - want[2]);
          if (d <= tolerance) hit[gy * w + gx] = 1;
        }
      }
      const found = [];
      for (let start = 0; start < hit.length; ++start) {
        if (hit[start] !== 1) continue;
        let [count, sx, sy] = [0, 0, 0];
        const stack = [start];
        hit[start] = 2;
        while (stack.length) {
          const at = stack.pop();
          const [gx, gy] = [at % w, Math.floor(at / w)];
          ++count;
          sx += gx;
          sy += gy;
          for (const [nx, ny] of [[gx + 1, gy], [gx - 1, gy], [gx, gy + 1], [gx, gy - 1]]) {
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || hit[ny * w + nx] !== 1) continue;
            hit[ny * w + nx] = 2;
            stack.push(ny * w + nx);
          }
        }
        if (count * step * step >= min * image.width * image.height) {
          found.push({ at: [((sx / count + x0) * step) / image.width, ((sy / count + y0) * step) / image.height], count });
        }
      }
      return found.sort((a, b) => b.count - a.count).map((patch) => patch.at);
    };
    // The things of strong colour in the first row of them from the top of BOX (the rows down to the first
    // without any), from the left: the middle of each.
    window.firstRow = async (base64, box) => {
      const image = await decode(base64);
      const [x0, y0, x1, y1] = [box[0] * image.width, box[1] * image.height, box[2] * image.width,
        box[3] * image.height].map(Math.round);
      const strong = (x, y) => {
        const i = (y * image.width + x) * 4;
        const [r, g, b] = [image.data[i], image.data[i + 1], image.data[i + 2]];
        return Math.max(r, g, b) - Math.min(r, g, b) > 70;
      };
      const rowHits = (y) => {
        let hits = 0;
        for (let x = x0; x < x1; x += 2) hits += strong(x, y) ? 1 : 0;
        return hits;
      };
      let top = y0;
      while (top < y1 && rowHits(top) < 3) ++top;
      let bottom = top;
      while (bottom < y1 && rowHits(bottom) >= 3) ++bottom;
      const found = [];
      let run = null;
      for (let x = x0; x <= x1; ++x) {
        let hit = false;
        for (let y = top; y < bottom && x < x1 && !hit; y += 2) hit = strong(x, y);
        if (hit) {
          run = run || [x, x];
          run[1] = x;
        } else if (run) {
          if (run[1] - run[0] > image.width * 0.03) {
            found.push([(run[0] + run[1]) / 2 / image.width, (top + bottom) / 2 / image.height]);
          }
          run = null;
        }
      }
      return found;
    };
    window.sample = async (base64, points) => {
      const image = await decode(base64);
      return points.map(([fx, fy]) => {
        const i = (Math.floor(fy * image.height) * image.width + Math.floor(fx * image.width)) * 4;
        return '#' + [0, 1, 2].map((k) => image.data[i + k].toString(16).padStart(2, '0')).join('');
      });
    };
  });
  return {
    // The part of BOX whose pixels lie within TOLERANCE of the colour HEX (0xRRGGBB).
    share: (png, hex, box = [0, 0, 1, 1], tolerance = 40) =>
      page.evaluate(([p, h, b, t]) => window.share(p, h, b, t), [png.toString('base64'), hex, box, tolerance]),
    // The part of BOX whose pixels changed visibly from FIRST to SECOND.
    differs: (first, second, box = [0, 0, 1, 1]) =>
      page.evaluate(([a, b, x]) => window.differs(a, b, x),
        [first.toString('base64'), second.toString('base64'), box]),
    // The part of BOX in strong colour, such as the tiles' (the sky, the empty cells, the white and
    // grey of the UI are pale).
    saturated: (png, box) =>
      page.evaluate(([p, b]) => window.saturated(p, b), [png.toString('base64'), box]),
    sample: (png, points) => page.evaluate(([p, q]) => window.sample(p, q), [png.toString('base64'), points]),
    // The middles of the things of strong colour in the first row of them from the top of BOX, from the left.
    firstRow: (png, box) => page.evaluate(([p, b]) => window.firstRow(p, b), [png.toString('base64'), box]),
    // The middles of the patches of colour HEX in BOX, each at least MIN of the picture's area, largest first.
    patches: (png, hex, box, tolerance = 12, min = 0.001) =>
      page.evaluate(([p, h, b, t, m]) => window.patches(p, h, b, t, m), [png.toString('base64'), hex, box, tolerance, min]),
  };
}
