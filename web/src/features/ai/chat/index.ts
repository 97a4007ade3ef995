// The assistant's chat screen.
export { AgentScreen, examplePrompts, userContent } from './AgentScreen';
export { ChatMessage } from './ChatMessage';
export type { ChatMessageProps } from './ChatMessage';
export { CopyMessageButton } from './CopyMessageButton';
export { EffortCard } from './EffortCard';
export type { EffortCardProps } from './EffortCard';
export { aiModels, effortLevels, effortPosition, loadEffort, modelIdOf } from './effort';
export type { EffortLevel } from './effort';
export { mapChatError } from './mapChatError';
export { maxAttachments, newAttachmentId, readPastedImage } from './attachments';
export type { Attachment } from './attachments';
export { isStepFailed, isStepSkipped } from './steps';
