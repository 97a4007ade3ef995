// A stand-in for the maker's online service, for tests: the device session, the account, the
// browser sign-in with its PKCE exchange, sign-out, appeals and a minimal chat answer, all under
// /ai on a loopback port, and the file conversion interface at the origin's root. It answers
// CORS preflights, logs every request and can be told to fail the next requests of a route in the
// ways a real service fails. The chat answers from a script of answers the test gives, and
// refuses a conversation whose tool results do not answer its tool calls, as the real service does.
import { createHash, randomBytes, randomInt } from 'node:crypto';
import http from 'node:http';

const corsMethods = 'GET, POST, OPTIONS';
const corsHeaders = 'Content-Type, Authorization';
const deviceIdPattern = /^[A-Za-z0-9_-]{16,64}$/;
const challengePattern = /^[A-Za-z0-9_-]{43}$/;

// A proxy's error page, longer than the 200 characters a client keeps of it.
export const badGatewayPage =
  '<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad Gateway</h1></center>\r\n' +
  '<hr><center>nginx</center>\r\n' +
  '<!-- a padding to disable MSIE and Chrome friendly error page -->\r\n'.repeat(3) +
  '</body>\r\n</html>\r\n';

/** The default chat answer when no scripted answer is left. */
export const plainChatAnswer = { message: { role: 'assistant', content: '好的' }, compressed: false };

let callNumber = 0;

/**
 * A chat answer that asks for tool calls, each given as [name, arguments object or raw text].
 * Call ids are unique within the process.
 */
export function toolCallsAnswer(calls, content = '') {
  return {
    message: {
      role: 'assistant',
      content,
      tool_calls: calls.map(([name, args = {}]) => {
        callNumber += 1;
        return { id: `call_${callNumber}`, type: 'function', function: { name, arguments: typeof args === 'string' ? args : JSON.stringify(args) } };
      }),
    },
    compressed: false,
  };
}

/** A text answer that ends the agent's run. */
export function textAnswer(content) {
  return { message: { role: 'assistant', content }, compressed: false };
}

/**
 * Why a conversation breaks the pairing of tool calls and results, or null: every assistant
 * message with tool calls must be followed at once by exactly one tool message per call.
 */
export function toolPairingFault(messages) {
  let open = null;
  for (const [index, message] of messages.entries()) {
    if (message?.role === 'tool') {
      if (!open || !open.delete(message.tool_call_id)) return `message ${index}: a tool result without an open call`;
      continue;
    }
    if (open && open.size > 0) return `message ${index}: calls without results: ${Array.from(open).join(', ')}`;
    const calls = message?.role === 'assistant' && Array.isArray(message.tool_calls) ? message.tool_calls : [];
    open = calls.length > 0 ? new Set(calls.map((call) => call.id)) : null;
  }
  return open && open.size > 0 ? `the end: calls without results: ${Array.from(open).join(', ')}` : null;
}

/** The ways a request can be made to fail, by name. */
export const faultNames = ['html502', 'empty500', 'deviceProof', 'drop', 'unauthorized'];

function randomToken(prefix) {
  return `${prefix}_${randomBytes(24).toString('base64url')}`;
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

/** The parts of a multipart/form-data body: name -> {filename, type, data}; null when it is not one. */
export function parseMultipart(contentType, body) {
  const match = /boundary=(?:"([^"]+)"|([^;]+))/i.exec(contentType ?? '');
  if (!/^multipart\/form-data/i.test(contentType ?? '') || !match) return null;
  const delimiter = Buffer.from(`--${match[1] ?? match[2]}`);
  const parts = {};
  let start = body.indexOf(delimiter);
  if (start < 0) return null;
  for (;;) {
    start += delimiter.length;
    if (body.subarray(start, start + 2).toString() === '--') return parts;
    start += 2; // the line break after the delimiter
    const next = body.indexOf(delimiter, start);
    if (next < 0) return null;
    const part = body.subarray(start, next - 2); // without the line break before the delimiter
    const headEnd = part.indexOf('\r\n\r\n');
    if (headEnd < 0) return null;
    const head = part.subarray(0, headEnd).toString('utf8');
    const name = /name="([^"]*)"/.exec(head)?.[1];
    if (name !== undefined) {
      parts[name] = {
        filename: /filename="([^"]*)"/.exec(head)?.[1] ?? null,
        type: /content-type:\s*(.+)/i.exec(head)?.[1]?.trim() ?? null,
        data: Buffer.from(part.subarray(headEnd + 4)),
      };
    }
    start = next;
  }
}

/** What the stand-in's conversion makes of a file: a line naming the target, then the bytes. */
export function convertedBytes(target, data) {
  return Buffer.concat([Buffer.from(`converted to ${target}\n`), data]);
}

function parseJson(text) {
  if (text === '') return null;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

class StandIn {
  constructor(server, port) {
    this.server = server;
    this.port = port;
    this.origin = `http://127.0.0.1:${port}`;
    this.base = `${this.origin}/ai`;
    /** Every request in arrival order: {method, route, path, query, origin, authorization, body}. */
    this.requests = [];
    /** The phone number a visit of the sign-in page signs in with. */
    this.signInMobile = '13800138000';
    this.faults = new Map();
    this.sessions = new Map(); // token -> {kind: 'device' | 'user', deviceId, mobile}
    this.devices = new Map(); // device id -> {proof, banned, ban_reason}
    this.users = new Map(); // mobile -> {banned, ban_reason, appeal}
    this.signIns = new Map(); // state -> sign-in record
    this.appeals = [];
    this.chats = [];
    this.chatScript = [];
    this.waiters = [];
    /** The formats answer of GET /formats. */
    this.formats = { pairs: { txt: ['pdf', 'docx'], gif: ['mp4'], png: ['jpg', 'webp'] }, max_upload_mb: 50 };
    /** The status answers each new job gives in turn, the last one repeating (see planJobs). */
    this.jobPlan = ['queued', 'working', 'done'];
    /** Whether an upload with a token the service does not know is refused with 401. */
    this.refuseUnknownTokens = true;
    this.jobs = new Map(); // id -> {name, type, target, data, authorization, statusCalls}
    this.jobCount = 0;
  }

  /**
   * The status answers of the next jobs, in turn: a status text ("queued", "working", "done"),
   * {status: "error", error} or {raw: text} for a body that is sent as it stands.
   */
  planJobs(answers) {
    this.jobPlan = answers;
  }

  /** The next `times` requests of `route` ("POST /v1/auth/device") fail with `fault`. */
  failNext(route, fault, times = 1) {
    if (!faultNames.includes(fault)) throw new Error(`unknown fault ${fault}`);
    this.faults.set(route, { fault, left: times });
  }

  /**
   * The answers of the next chat requests, in order: an answer object, or a function of the
   * request body that gives one (it may return a promise). Once the script is used up the chat
   * answers plainChatAnswer.
   */
  scriptChat(...answers) {
    this.chatScript.push(...answers);
  }

  /** Forgets the chat script and the logged chat requests. */
  resetChat() {
    this.chatScript.splice(0);
    this.chats.splice(0);
  }

  /** Forgets the failures planned and not yet used. */
  clearFaults() {
    this.faults.clear();
  }

  /** The requests of one route ("GET /v1/me") so far. */
  requestsOf(route) {
    return this.requests.filter((request) => request.route === route);
  }

  /** The routes of the requests so far, preflights left out. */
  routes() {
    return this.requests.filter((request) => request.method !== 'OPTIONS').map((request) => request.route);
  }

  /** Resolves once `count` requests of `route` have arrived. */
  waitForRequests(route, count = 1) {
    return new Promise((resolve) => {
      const waiter = { route, count, resolve };
      if (!this.settleWaiter(waiter)) this.waiters.push(waiter);
    });
  }

  settleWaiter(waiter) {
    if (this.requestsOf(waiter.route).length < waiter.count) return false;
    waiter.resolve();
    return true;
  }

  /** The sign-in started last, or undefined. */
  latestSignIn() {
    return Array.from(this.signIns.values()).pop();
  }

  /** Approves a started sign-in the way a visit of its sign-in page does. */
  approve(state, mobile = this.signInMobile) {
    const record = this.signIns.get(state);
    if (!record) throw new Error(`no sign-in ${state}`);
    record.status = 'done';
    record.code = randomToken('code');
    record.mobile = mobile;
    if (!this.users.has(mobile)) this.users.set(mobile, { banned: false, ban_reason: '', appeal: null });
    return record;
  }

  /** Sets a started sign-in's status ("expired", "used"). */
  setSignInStatus(state, status) {
    const record = this.signIns.get(state);
    if (!record) throw new Error(`no sign-in ${state}`);
    record.status = status;
  }

  /** Every session token issued so far stops working; devices keep their proofs. */
  expireSessions() {
    this.sessions.clear();
  }

  /** Changes the account of a phone number: banned, ban_reason, appeal. */
  setUser(mobile, fields) {
    this.users.set(mobile, { banned: false, ban_reason: '', appeal: null, ...this.users.get(mobile), ...fields });
  }

  /** Changes a device: banned, ban_reason. */
  setDevice(deviceId, fields) {
    this.devices.set(deviceId, { proof: null, banned: false, ban_reason: '', ...this.devices.get(deviceId), ...fields });
  }

  close() {
    this.server.closeAllConnections();
    return new Promise((resolve) => this.server.close(() => resolve()));
  }

  async handle(req, res) {
    const url = new URL(req.url ?? '/', this.origin);
    const raw = await readBody(req);
    const text = raw.toString('utf8');
    const method = req.method ?? 'GET';
    const path = url.pathname.startsWith('/ai/') ? url.pathname.slice(3) : url.pathname;
    const request = {
      method,
      route: `${method} ${path}`,
      path,
      query: Object.fromEntries(url.searchParams),
      origin: req.headers.origin ?? null,
      authorization: req.headers.authorization ?? null,
      body: parseJson(text),
    };
    this.requests.push(request);
    this.waiters = this.waiters.filter((waiter) => !this.settleWaiter(waiter));

    const cors = { 'Access-Control-Allow-Origin': req.headers.origin ?? '*', Vary: 'Origin' };
    if (method === 'OPTIONS') {
      res.writeHead(204, {
        ...cors,
        'Access-Control-Allow-Methods': corsMethods,
        'Access-Control-Allow-Headers': corsHeaders,
        'Access-Control-Max-Age': '600',
      });
      res.end();
      return;
    }
    const reply = {
      json: (status, value) => {
        res.writeHead(status, { ...cors, 'Content-Type': 'application/json; charset=utf-8' });
        res.end(JSON.stringify(value));
      },
      error: (status, code, message) => reply.json(status, { error: { code, message } }),
      empty: (status) => {
        res.writeHead(status, cors);
        res.end();
      },
      html: (status, html, headers = {}) => {
        res.writeHead(status, { ...cors, 'Content-Type': 'text/html; charset=utf-8', ...headers });
        res.end(html);
      },
    };

    if (this.applyFault(request.route, req, reply)) return;
    if (this.handleConversion(request, req, raw, reply, res, cors)) return;
    if (!url.pathname.startsWith('/ai/')) return reply.error(404, 'NOT_FOUND', `no ${url.pathname}`);
    if (request.body === undefined) return reply.error(400, 'BAD_JSON', 'the body is not JSON');
    const handler = this.routeHandlers()[request.route];
    if (!handler) return reply.error(404, 'NOT_FOUND', `no ${request.route}`);
    await handler(request, reply);
  }

  applyFault(route, req, reply) {
    const planned = this.faults.get(route);
    if (!planned) return false;
    planned.left -= 1;
    if (planned.left <= 0) this.faults.delete(route);
    switch (planned.fault) {
      case 'html502':
        reply.html(502, badGatewayPage);
        break;
      case 'empty500':
        reply.empty(500);
        break;
      case 'deviceProof':
        reply.error(403, 'DEVICE_PROOF_REQUIRED', '这台设备需要重新验证');
        break;
      case 'drop':
        req.socket.destroy();
        break;
      case 'unauthorized':
        reply.json(401, { detail: '请先登录' });
        break;
    }
    return true;
  }

  /** The conversion interface at the root: /formats, /jobs, /jobs/{id}, /jobs/{id}/file. */
  handleConversion(request, req, raw, reply, res, cors) {
    const { method, path } = request;
    if (method === 'GET' && path === '/formats') {
      reply.json(200, this.formats);
      return true;
    }
    if (method === 'POST' && path === '/jobs') {
      if (request.authorization !== null && this.refuseUnknownTokens && !this.session(request)) {
        reply.json(401, { detail: 'invalid token' });
        return true;
      }
      const parts = parseMultipart(req.headers['content-type'], raw);
      const file = parts?.file;
      const target = parts?.target?.data.toString('utf8');
      if (!file || !target) {
        reply.json(400, { detail: 'file and target are required' });
        return true;
      }
      this.jobCount += 1;
      const id = `job-${this.jobCount}`;
      this.jobs.set(id, {
        name: file.filename,
        type: file.type,
        target,
        data: file.data,
        authorization: request.authorization,
        plan: this.jobPlan.slice(),
        statusCalls: 0,
      });
      reply.json(200, { id });
      return true;
    }
    const match = /^\/jobs\/([^/]+)(\/file)?$/.exec(path);
    if (method !== 'GET' || !match) return false;
    const job = this.jobs.get(match[1]);
    if (!job) {
      reply.json(404, { detail: 'no such job' });
      return true;
    }
    if (match[2]) {
      res.writeHead(200, { ...cors, 'Content-Type': 'application/octet-stream' });
      res.end(convertedBytes(job.target, job.data));
      return true;
    }
    const answer = job.plan[Math.min(job.statusCalls, job.plan.length - 1)];
    job.statusCalls += 1;
    if (typeof answer === 'string') reply.json(200, { status: answer });
    else if (answer && 'raw' in answer) reply.html(200, answer.raw);
    else reply.json(200, answer);
    return true;
  }

  session(request) {
    const match = /^Bearer (.+)$/.exec(request.authorization ?? '');
    return match ? this.sessions.get(match[1]) : undefined;
  }

  routeHandlers() {
    const signedIn = (handler) => (request, reply) => {
      const session = this.session(request);
      if (!session) return reply.error(401, 'UNAUTHORIZED', '登录已过期，请重新登录');
      return handler(request, reply, session);
    };
    return {
      'POST /v1/auth/device': (request, reply) => {
        const { device_id: deviceId, device_token: deviceToken } = request.body ?? {};
        if (typeof deviceId !== 'string' || !deviceIdPattern.test(deviceId)) return reply.error(400, 'BAD_DEVICE', 'device_id');
        const device = this.devices.get(deviceId);
        if (device?.proof && deviceToken !== device.proof) return reply.error(403, 'DEVICE_PROOF_REQUIRED', '这台设备需要重新验证');
        const token = randomToken('dev');
        this.sessions.set(token, { kind: 'device', deviceId });
        this.setDevice(deviceId, { proof: token });
        reply.json(200, { token, token_kind: 'device' });
      },
      'GET /v1/me': signedIn((request, reply, session) => {
        if (session.kind === 'device') {
          const device = this.devices.get(session.deviceId);
          return reply.json(200, {
            registered: false,
            banned: Boolean(device?.banned),
            ban_reason: device?.ban_reason ?? '',
            appeal: null,
            mobile: '',
            model: 'deepseek-chat',
          });
        }
        const user = this.users.get(session.mobile);
        reply.json(200, {
          registered: true,
          banned: Boolean(user?.banned),
          ban_reason: user?.ban_reason ?? '',
          appeal: user?.appeal ?? null,
          mobile: session.mobile,
          model: 'deepseek-chat',
        });
      }),
      'POST /v1/auth/start': (request, reply) => {
        const body = request.body ?? {};
        if (typeof body.device_id !== 'string' || !deviceIdPattern.test(body.device_id)) return reply.error(400, 'BAD_DEVICE', 'device_id');
        if (typeof body.code_challenge !== 'string' || !challengePattern.test(body.code_challenge)) {
          return reply.error(400, 'BAD_CHALLENGE', 'code_challenge');
        }
        const state = randomBytes(18).toString('base64url');
        const record = {
          state,
          challenge: body.code_challenge,
          deviceId: body.device_id,
          deviceLabel: body.device_label,
          deviceToken: body.device_token ?? null,
          userCode: String(randomInt(0, 1_000_000)).padStart(6, '0'),
          status: 'pending',
          code: null,
          mobile: null,
        };
        this.signIns.set(state, record);
        reply.json(200, {
          state,
          auth_url: `${this.base}/signin?state=${encodeURIComponent(state)}`,
          user_code: record.userCode,
          expires_in: 600,
        });
      },
      // The sign-in page a browser opens: visiting it approves the sign-in, and it sends the
      // browser on to the program's own scheme.
      'GET /signin': (request, reply) => {
        const record = this.signIns.get(request.query.state ?? '');
        if (!record || record.status !== 'pending') return reply.html(404, '<p>This sign-in is no longer valid.</p>');
        this.approve(record.state);
        const callback = `tavrin://auth-callback?state=${encodeURIComponent(record.state)}`;
        reply.html(302, `<p>Signed in. <a href="${callback}">Back to the toolbox</a></p>`, { Location: callback });
      },
      'GET /v1/auth/poll': (request, reply) => {
        const record = this.signIns.get(request.query.state ?? '');
        if (!record) return reply.error(404, 'NO_SIGN_IN', 'no such sign-in');
        reply.json(200, record.status === 'done' ? { status: 'done', code: record.code } : { status: record.status });
      },
      'POST /v1/auth/exchange': (request, reply) => {
        const { code, code_verifier: verifier } = request.body ?? {};
        const record = Array.from(this.signIns.values()).find((candidate) => candidate.status === 'done' && candidate.code === code);
        if (!record) return reply.error(400, 'BAD_CODE', 'unknown or used code');
        const challenge = createHash('sha256').update(String(verifier)).digest('base64url');
        if (challenge !== record.challenge) return reply.error(400, 'PKCE_MISMATCH', 'the verifier does not match');
        record.status = 'used';
        const device = this.devices.get(record.deviceId);
        // A sign-in that proved its device joins that device to the account.
        if (device?.proof && record.deviceToken === device.proof) this.setDevice(record.deviceId, { proof: null });
        const token = randomToken('usr');
        this.sessions.set(token, { kind: 'user', deviceId: record.deviceId, mobile: record.mobile });
        reply.json(200, { token, token_kind: 'user' });
      },
      'POST /v1/auth/logout': signedIn((request, reply) => {
        this.sessions.delete(/^Bearer (.+)$/.exec(request.authorization)[1]);
        reply.empty(200);
      }),
      'POST /v1/appeal': signedIn((request, reply, session) => {
        if (session.kind !== 'user') return reply.error(403, 'NEED_ACCOUNT', '请先用手机号登录');
        const user = this.users.get(session.mobile);
        if (!user?.banned) return reply.error(409, 'NOT_BANNED', '账号没有被停用');
        if (user.appeal?.status === 'pending') return reply.error(409, 'APPEAL_PENDING', '申诉正在处理');
        const message = typeof request.body?.message === 'string' ? request.body.message.trim() : '';
        if (message.length < 10 || message.length > 1000) return reply.error(400, 'BAD_MESSAGE', '申诉内容需要 10 到 1000 字');
        this.appeals.push({ mobile: session.mobile, message });
        this.setUser(session.mobile, { appeal: { status: 'pending', reply: '' } });
        reply.json(200, {});
      }),
      'POST /v1/chat': signedIn(async (request, reply) => {
        const body = request.body;
        if (!Array.isArray(body?.messages) || body.messages.length === 0) return reply.error(400, 'BAD_MESSAGES', 'messages must be a non-empty list');
        const fault = toolPairingFault(body.messages);
        if (fault) return reply.error(400, 'BAD_TOOL_RESULTS', fault);
        this.chats.push(body);
        const next = this.chatScript.shift();
        const answer = typeof next === 'function' ? await next(body) : next;
        reply.json(200, answer ?? plainChatAnswer);
      }),
    };
  }
}

/**
 * Starts the stand-in on `port` of 127.0.0.1 (0: a free port). A port that is taken fails at
 * once, so a test never talks to some other program.
 */
export function startStandIn({ port = 0 } = {}) {
  return new Promise((resolve, reject) => {
    let standIn;
    const server = http.createServer((req, res) => {
      standIn.handle(req, res).catch((error) => {
        res.destroy(error);
      });
    });
    server.once('error', (error) => {
      reject(error.code === 'EADDRINUSE' ? new Error(`the stand-in service's port ${port} is taken by another program`) : error);
    });
    server.listen(port, '127.0.0.1', () => {
      standIn = new StandIn(server, server.address().port);
      resolve(standIn);
    });
  });
}
