import { loadMe, type ChatMessage } from '../../services';
import { engineAvailable, engineWorkdir, runAgent, stopAgent, type StopFlag } from './agent';

/** One agent run as the end-to-end tests start it from the main page. */
export interface AgentProbe {
  /** Runs one user request the way the chat screen does; answers the final conversation. */
  run(text: string, options?: { computer?: boolean; effort?: string }): Promise<ChatMessage[]>;
  /** Stops the run that is going. */
  stop(): Promise<void>;
  /** The conversation as last reported by the running or last run. */
  messages(): ChatMessage[];
  /** The tools announced so far, in order. */
  steps(): string[];
}

declare global {
  interface Window {
    __tavrinAgent?: AgentProbe;
  }
}

/** Puts the agent loop within the end-to-end tests' reach as `window.__tavrinAgent`. */
export function offerAgentToTests(): void {
  let flag: StopFlag = { current: false };
  let reported: ChatMessage[] = [];
  let announced: string[] = [];
  window.__tavrinAgent = {
    async run(text, options = {}) {
      flag = { current: false };
      reported = [];
      announced = [];
      await loadMe();
      const computer = (options.computer ?? true) && (await engineAvailable());
      const workdir = await engineWorkdir();
      return runAgent({
        history: [{ role: 'user', content: text }],
        computer,
        workdir,
        reasoningEffort: options.effort ?? 'low',
        stopped: () => flag.current,
        onMessages: (messages) => {
          reported = messages;
        },
        onStep: (name) => {
          announced = [...announced, name];
        },
      });
    },
    stop: () => stopAgent(flag),
    messages: () => reported,
    steps: () => announced,
  };
}
