// The canvas as the tests see it, an expression both drivers evaluate in
// the page: its box in the viewport's device pixels, rounded as engines
// place it, and the size of its own pixels.
(() => {
    const canvas = document.getElementById('chart');
    const rect = canvas.getBoundingClientRect();
    const device = length => Math.round(length * devicePixelRatio);
    return {
        left: device(rect.left),
        top: device(rect.top),
        width: device(rect.right) - device(rect.left),
        height: device(rect.bottom) - device(rect.top),
        pixelWidth: canvas.width,
        pixelHeight: canvas.height,
    };
})()
