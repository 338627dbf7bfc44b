import { numberRule } from '../fields/rule';
import { readAmount } from '../fields/reading';

/** "Penalty per player (BB)": any amount, 0 when unreadable; the arrows keep to steps of 0.5 from 0. */
export const penaltyRule = numberRule(readAmount, 'decimal', { min: 0, step: 0.5 });
