// Types of the stand-in service for the pages' tests.

export type FaultName = 'html502' | 'empty500' | 'deviceProof' | 'drop' | 'unauthorized';

export const faultNames: readonly FaultName[];

/** The HTML page of the html502 fault: longer than 200 characters. */
export const badGatewayPage: string;

/** A chat answer as the service sends it. */
export interface ChatAnswerFixture {
  message?: Record<string, unknown>;
  compressed?: boolean;
  messages?: unknown[];
  [field: string]: unknown;
}

/** The chat request's body as the stand-in received it. */
export interface ChatRequestBody {
  messages: Record<string, unknown>[];
  tools?: unknown[];
  max_tokens?: number;
  reasoning_effort?: string;
  [field: string]: unknown;
}

export type ScriptedChat = ChatAnswerFixture | ((body: ChatRequestBody) => ChatAnswerFixture | Promise<ChatAnswerFixture>);

/** The default chat answer when no scripted answer is left. */
export const plainChatAnswer: ChatAnswerFixture;

/** A chat answer asking for tool calls, each [name, arguments object or raw text]; ids are unique. */
export function toolCallsAnswer(calls: readonly (readonly [string, (Record<string, unknown> | string)?])[], content?: string): ChatAnswerFixture;

/** A text answer that ends the agent's run. */
export function textAnswer(content: string): ChatAnswerFixture;

/** Why a conversation breaks the pairing of tool calls and results, or null. */
export function toolPairingFault(messages: readonly unknown[]): string | null;

export interface LoggedRequest {
  method: string;
  /** The method and the path under /ai: "GET /v1/me". */
  route: string;
  path: string;
  query: Record<string, string>;
  origin: string | null;
  authorization: string | null;
  /** The parsed JSON body; null when empty, undefined when it was no JSON. */
  body: unknown;
}

export interface SignInRecord {
  state: string;
  challenge: string;
  deviceId: string;
  deviceLabel: unknown;
  deviceToken: string | null;
  userCode: string;
  status: string;
  code: string | null;
  mobile: string | null;
}

export interface UserFields {
  banned?: boolean;
  ban_reason?: string;
  appeal?: { status: string; reply: string } | null;
}

/** One status answer of a conversion job: a status text, an object sent as JSON, or a raw body. */
export type JobAnswer = string | { status: string; error?: string } | { raw: string };

export interface ConversionJob {
  name: string | null;
  type: string | null;
  target: string;
  data: Uint8Array;
  authorization: string | null;
  plan: JobAnswer[];
  statusCalls: number;
}

export interface Formats {
  pairs: Record<string, unknown>;
  max_upload_mb: number;
}

/** The parts of a multipart/form-data body; null when it is not one. */
export function parseMultipart(
  contentType: string | undefined,
  body: Uint8Array,
): Record<string, { filename: string | null; type: string | null; data: Uint8Array }> | null;

/** The bytes the stand-in's conversion answers for a file. */
export function convertedBytes(target: string, data: Uint8Array): Uint8Array;

export interface StandIn {
  readonly port: number;
  readonly origin: string;
  /** The base address the pages call, ending in /ai. */
  readonly base: string;
  readonly requests: LoggedRequest[];
  signInMobile: string;
  readonly appeals: { mobile: string; message: string }[];
  readonly chats: ChatRequestBody[];
  scriptChat(...answers: ScriptedChat[]): void;
  resetChat(): void;
  /** The answer of GET /formats. */
  formats: Formats;
  /** The status answers of the next jobs in turn, the last repeating. */
  jobPlan: JobAnswer[];
  /** Whether an upload with an unknown token is refused with 401 (the default). */
  refuseUnknownTokens: boolean;
  readonly jobs: Map<string, ConversionJob>;
  planJobs(answers: JobAnswer[]): void;
  failNext(route: string, fault: FaultName, times?: number): void;
  clearFaults(): void;
  requestsOf(route: string): LoggedRequest[];
  routes(): string[];
  waitForRequests(route: string, count?: number): Promise<void>;
  latestSignIn(): SignInRecord | undefined;
  approve(state: string, mobile?: string): SignInRecord;
  setSignInStatus(state: string, status: string): void;
  expireSessions(): void;
  setUser(mobile: string, fields: UserFields): void;
  setDevice(deviceId: string, fields: { banned?: boolean; ban_reason?: string }): void;
  close(): Promise<void>;
}

export function startStandIn(options?: { port?: number }): Promise<StandIn>;
