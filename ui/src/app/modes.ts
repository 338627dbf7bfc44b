import type { Mode } from '../engine';

/** The modes in the order of the mode switch, with their button text and subtitle. */
export const modes: readonly { mode: Mode; button: string; subtitle: string }[] = [
  { mode: 'traditional', button: 'Traditional', subtitle: 'Traditional Standup Calculator' },
  { mode: 'progressive', button: 'Progressive', subtitle: 'Progressive Standup Calculator' },
  { mode: 'bounty', button: 'Bounty', subtitle: 'Bounty Game Calculator' },
];
