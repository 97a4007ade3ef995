// The stand-in online service (under tests/, shared with the end-to-end tests) for the pages' tests.
export { badGatewayPage, convertedBytes, faultNames, parseMultipart, startStandIn } from '../../../tests/standin-service/server.mjs';
export type { ConversionJob, FaultName, JobAnswer, LoggedRequest, SignInRecord, StandIn } from '../../../tests/standin-service/server.mjs';
