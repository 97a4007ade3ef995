// Pages as a user has them: puppeteer turns on DevTools' network recording for every page it
// opens, and that copies each response body into the debugger as it arrives. Large command
// answers are read as responses, so with recording on the benchmarks would time the debugger
// (an 11.6 MB answer read in 130-260 ms instead of 80-130 ms).
export async function withoutNetworkRecording(page) {
  // Puppeteer has no public switch for it; its own session is the one that turned it on.
  await page._client().send('Network.disable');
  return page;
}
