// The stand-in online service (under tests/, shared with the end-to-end tests) for the pages' tests.
export {
  badGatewayPage,
  convertedBytes,
  faultNames,
  parseMultipart,
  plainChatAnswer,
  startStandIn,
  textAnswer,
  toolCallsAnswer,
  toolPairingFault,
} from '../../../tests/standin-service/server.mjs';
export type {
  ChatAnswerFixture,
  ChatRequestBody,
  ConversionJob,
  FaultName,
  JobAnswer,
  LoggedRequest,
  ScriptedChat,
  SignInRecord,
  StandIn,
} from '../../../tests/standin-service/server.mjs';
