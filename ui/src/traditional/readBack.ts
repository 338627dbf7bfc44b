import { createTraditionalPlayers, type TraditionalConfig } from '../engine';
import { playerCountRule } from '../common/playerCount';
import { hasFields, heldBy, keptPlayers } from '../common/records';
import type { TraditionalState } from './actions';
import { penaltyRule } from './fieldRules';

/** The traditional records of a kept table, where its fields could have made them; else null. */
export function readBackTraditional(config: unknown, players: unknown): TraditionalState | null {
  if (!hasFields(config, ['numPlayers', 'penaltyPerPlayer'])) return null;
  const { numPlayers, penaltyPerPlayer } = config;
  if (!heldBy(playerCountRule, numPlayers, 0) || !heldBy(penaltyRule, penaltyPerPlayer, 0)) {
    return null;
  }
  const traditionalConfig: TraditionalConfig = { numPlayers, penaltyPerPlayer };
  const isFlag = (v: unknown): v is boolean => typeof v === 'boolean';
  const traditionalPlayers = keptPlayers(
    players,
    createTraditionalPlayers(numPlayers),
    'hasSquid',
    isFlag,
  );
  return traditionalPlayers && { traditionalConfig, traditionalPlayers };
}
