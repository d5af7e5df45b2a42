// Reads a screenshot's pixels inside the page (the browser decodes the PNG),
// so the tests need no image library of their own.
export async function regionStats(page, png, rect) {
  return page.evaluate(async ({ data, rect }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(rect.width, rect.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, -rect.x, -rect.y);
    const pixels = context.getImageData(0, 0, rect.width, rect.height).data;
    const colours = new Set();
    let sum = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
      sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
    }
    return { colours: colours.size, meanLevel: sum / (pixels.length / 4) / 3, width: image.width, height: image.height };
  }, { data: png.toString('base64'), rect });
}

// The share of pixels inside `rect` that differ clearly between two screenshots.
export async function regionChange(page, pngA, pngB, rect) {
  return page.evaluate(async ({ a, b, rect }) => {
    const read = async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(rect.width, rect.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, -rect.x, -rect.y);
      return context.getImageData(0, 0, rect.width, rect.height).data;
    };
    const [pa, pb] = [await read(a), await read(b)];
    let changed = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const delta = Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
      if (delta > 48) ++changed;
    }
    return changed / (pa.length / 4);
  }, { a: pngA.toString('base64'), b: pngB.toString('base64'), rect });
}
