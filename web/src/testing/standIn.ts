// The stand-in online service (under tests/, shared with the end-to-end tests) for the pages' tests.
export { badGatewayPage, faultNames, plainChatAnswer, startStandIn, textAnswer, toolCallsAnswer, toolPairingFault } from '../../../tests/standin-service/server.mjs';
export type {
  ChatAnswerFixture,
  ChatRequestBody,
  FaultName,
  LoggedRequest,
  ScriptedChat,
  SignInRecord,
  StandIn,
} from '../../../tests/standin-service/server.mjs';
