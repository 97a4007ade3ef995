// The assistant's agent loop and the computer-control tools it runs.
export { abortEngine, callEngine, engineAvailable, engineWorkdir, showHud, summarizeEngineResult } from './engine';
export type { EngineAnswer, HudAction } from './engine';
export { baseName, formatImageSize, imageFileLimit, isImagePath, loadEngineImage, loadImageForModel, scaleImageToJpeg } from './images';
export { maxTokensFor, maxToolCalls, runAgent, stopAgent, toolFailedPrefix } from './runAgent';
export type { AgentRun, StopFlag } from './runAgent';
export { runTool } from './runTool';
export { guardWindow, sensitiveWindowPattern } from './sensitiveWindows';
export { agentSystemPrompt } from './systemPrompt';
export { agentTools } from './toolDefinitions';
export type { ToolDefinition } from './toolDefinitions';
export type { ToolContext, ToolResult } from './toolTypes';
export { listWindowsCached } from './windowList';
export { flowFilePath, workImagePath, writeTextFile } from './workFiles';
