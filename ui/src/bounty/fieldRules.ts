import { numberRule } from '../fields/rule';
import { readAmount } from '../fields/reading';

/** A bounty field: any amount, 0 when unreadable (which removes the bounty); the arrows step by 1 from 0. */
export const bountyRule = numberRule(readAmount, 'decimal', { min: 0, step: 1 });

/** The streaks with a bounty field: three and four wins in a row. */
export const bountyStreaks = [3, 4];
