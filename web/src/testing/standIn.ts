// The stand-in online service (under tests/, shared with the end-to-end tests) for the pages' tests.
export { badGatewayPage, faultNames, startStandIn } from '../../../tests/standin-service/server.mjs';
export type { FaultName, LoggedRequest, SignInRecord, StandIn } from '../../../tests/standin-service/server.mjs';
