/** The calculator's games; the page shows one at a time. */
export type Mode = 'traditional' | 'progressive' | 'bounty';

/**
 * The modes in the order of the mode switch, with their button text, subtitle and
 * what their RESET buttons set back (a player list), for the buttons' spoken names.
 */
export const modes: readonly { mode: Mode; button: string; subtitle: string; resets: string }[] = [
  {
    mode: 'traditional',
    button: 'Traditional',
    subtitle: 'Traditional Standup Calculator',
    resets: 'player state',
  },
  {
    mode: 'progressive',
    button: 'Progressive',
    subtitle: 'Progressive Standup Calculator',
    resets: 'squid counts',
  },
  { mode: 'bounty', button: 'Bounty', subtitle: 'Bounty Game Calculator', resets: 'button state' },
];

/**
 * The spoken name of a mode's RESET ("Reset squid counts"): the panel's and the
 * Results card's do the same and bear the same name.
 */
export const resetName = (mode: Mode) => `Reset ${modes.find((m) => m.mode === mode)!.resets}`;
