import { stepSkippedPrefix } from '../../../services';
import { toolFailedPrefix } from '../agent';

// How a tool result reads in the conversation: failed, not run, or done.

// A short label, then "失败" and a colon: the engine's own way of reporting a failed step.
const labelledFailure = /^[^:：\r\n]{1,12}失败[:：]/;

export function isStepFailed(content: string): boolean {
  return content.startsWith(toolFailedPrefix) || labelledFailure.test(content);
}

export function isStepSkipped(content: string): boolean {
  return content.startsWith(stepSkippedPrefix);
}
