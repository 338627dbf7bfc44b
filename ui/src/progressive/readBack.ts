import { createProgressivePlayers, type ProgressiveConfig } from '../engine';
import { totalSquidCeiling } from '../common/limits';
import { hasFields, heldBy, isWhole, keptPlayers } from '../common/records';
import type { ProgressiveState } from './actions';
import {
  firstHandSquidsRule,
  maxSquidsPerPlayerRule,
  multipliersRule,
  numPlayersRule,
  squidValueRule,
  totalSquidsRule,
} from './fieldRules';

const formats = ['linear', 'multiplier'];

/** The progressive records of a kept table, where its fields and tiles could have made them; else null. */
export function readBackProgressive(config: unknown, players: unknown): ProgressiveState | null {
  const keys = [
    'numPlayers',
    'totalSquids',
    'squidValue',
    'penaltyFormat',
    'multipliers',
    'firstHandSquids',
    'maxSquidsPerPlayer',
  ];
  if (!hasFields(config, keys)) return null;
  const held =
    heldBy(numPlayersRule, config.numPlayers, 0) &&
    heldBy(totalSquidsRule, config.totalSquids, 0) &&
    heldBy(squidValueRule, config.squidValue, 0) &&
    formats.includes(config.penaltyFormat as string) &&
    heldBy(multipliersRule, config.multipliers, [0]) &&
    heldBy(firstHandSquidsRule, config.firstHandSquids, 0) &&
    heldBy(maxSquidsPerPlayerRule, config.maxSquidsPerPlayer, 0);
  if (!held) return null;
  const progressiveConfig = { ...config } as unknown as ProgressiveConfig;
  const progressivePlayers = keptPlayers(
    players,
    createProgressivePlayers(progressiveConfig.numPlayers),
    'squidCount',
    (n): n is number => isWhole(n, 0, totalSquidCeiling),
  );
  // The tiles hand out squids only while fewer than the total are out, and the
  // total never exceeds its ceiling, so no table holds more squids than that.
  const handedOut = progressivePlayers?.reduce((sum, p) => sum + p.squidCount, 0) ?? Infinity;
  if (!progressivePlayers || handedOut > totalSquidCeiling) return null;
  return { progressiveConfig, progressivePlayers };
}
