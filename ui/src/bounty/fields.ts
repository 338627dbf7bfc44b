import { playerCeiling } from '../app/limits';
import { readPlayerCount } from '../format/fields';

/** The stepper arrows of "Number of players" keep to 2..10; typed counts go up to the ceiling. */
export const maxStepperPlayers = 10;

export const readBountyNumPlayers = (text: string) => readPlayerCount(text, playerCeiling);
