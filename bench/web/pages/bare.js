// One image of the canvas's device size, filled and put: the least a page
// can do to show a picture of the program's size.
const canvas = document.getElementById('chart');
let paints = 0;
function paint() {
    const width = Math.round(innerWidth * devicePixelRatio);
    const height = Math.round(innerHeight * devicePixelRatio);
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    const image = new ImageData(width, height);
    new Uint32Array(image.data.buffer).fill(0xffc0c0c0);
    canvas.getContext('2d').putImageData(image, 0, 0);
    const k = devicePixelRatio < 1.5 ? 1 : Math.round(devicePixelRatio);
    document.documentElement.dataset.chart = `${Math.ceil(width / k)}x${Math.ceil(height / k)}@${k}`;
    document.documentElement.dataset.paints = ++paints;
}
addEventListener('resize', paint);
// With data-wasm on <html>, once that WebAssembly module is instantiated.
const wasm = document.documentElement.dataset.wasm;
if (wasm)
    WebAssembly.instantiateStreaming(fetch(wasm)).then(paint);
else
    paint();
