// Vite turns an import ending in ?worker&inline into a worker class whose script is inlined in
// the bundle and started from a blob URL.
declare module '*?worker&inline' {
  const InlineWorker: new () => Worker;
  export default InlineWorker;
}
