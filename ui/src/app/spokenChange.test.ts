import { describe, expect, it } from 'vitest';
import {
  changeBountyStreak,
  changeBountyStreakWinProb,
  resetBountyPlayers,
} from '../bounty/actions';
import { bountyPlayerFigures } from '../bounty/playerFigures';
import { bountySummaryFigures } from '../bounty/summary';
import { computeBountyValues } from '../bounty/derived';
import { changeProgressiveSquidCount } from '../progressive/actions';
import { computeProgressiveValues } from '../progressive/derived';
import { progressivePlayerFigures } from '../progressive/playerFigures';
import { resetTraditionalPlayers, toggleTraditionalSquid } from '../traditional/actions';
import { computeTraditionalValues } from '../traditional/derived';
import { traditionalPlayerFigures } from '../traditional/playerFigures';
import { spokenChange } from './spokenChange';
import { createInitialState, selectMode, type AppState } from './state';

// The figures of the shown mode, as the app hands them to the status line; the
// summary is the bounty one throughout (its words are the summary's own concern).
function spoken(before: AppState, after: AppState) {
  const figures =
    after.mode === 'traditional'
      ? computeTraditionalValues(
          after.traditionalPlayers,
          after.traditionalConfig,
        ).traditionalResults.map(traditionalPlayerFigures)
      : after.mode === 'progressive'
        ? computeProgressiveValues(
            after.progressivePlayers,
            after.progressiveConfig,
          ).progressiveResults.map(progressivePlayerFigures)
        : computeBountyValues(after.bountyPlayers, after.bountyConfig).bountyResults.map(
            bountyPlayerFigures,
          );
  const summary = bountySummaryFigures(after.bountyConfig, after.bountyPlayers);
  return spokenChange(before, after, figures, summary).replace(/\. Current streak: .*$/, '.');
}

const start = createInitialState();
const bounty = selectMode(start, 'bounty');
const p3On2 = changeBountyStreak(bounty, 2, 2);
const twoSquids = toggleTraditionalSquid(toggleTraditionalSquid(start, 0), 1);
const fresh = resetTraditionalPlayers(twoSquids);

describe('spokenChange', () => {
  it.each<[string, AppState, AppState, string]>([
    [
      'a squid given: that player',
      start,
      toggleTraditionalSquid(start, 0),
      'P1, has squid: Ante Adjustment +0.00 BB, Penalty Equity +6.00 BB.',
    ],
    [
      'a squid added: that player',
      selectMode(start, 'progressive'),
      changeProgressiveSquidCount(selectMode(start, 'progressive'), 0, 1),
      'P1, 1 squid: Average Ante 18.8494 BB, Penalty Equity +28.8631 BB.',
    ],
    [
      'the button passing on: its new holder, not the player who lost it',
      p3On2,
      changeBountyStreak(p3On2, 4, 1),
      'P5, streak 1: Effective Ante +10.86 BB, Bounty Equity +1.07 BB.',
    ],
    [
      'the last streak lowered to none: that player',
      changeBountyStreak(bounty, 2, 1),
      changeBountyStreak(changeBountyStreak(bounty, 2, 1), 2, 0),
      'P3, no streak: Effective Ante +1.21 BB, Bounty Equity +0.00 BB.',
    ],
    [
      'a win probability: it, the holder, then everybody else',
      p3On2,
      changeBountyStreakWinProb(p3On2, 2, 0.2),
      'Streak holder win probability: Streak 2 (going for 3) 20.0%. ' +
        'P3, streak 2: Effective Ante +97.78 BB, Bounty Equity +19.31 BB. ' +
        'every other player: Effective Ante +4.83 BB, Bounty Equity -2.41 BB.',
    ],
    [
      'a win probability with nobody holding the button',
      bounty,
      changeBountyStreakWinProb(bounty, 2, 0.2),
      'Streak holder win probability: Streak 2 (going for 3) 20.0%. ' +
        'every player: Effective Ante +2.17 BB, Bounty Equity +0.00 BB.',
    ],
    [
      'a fresh list that clears one streak: that player',
      p3On2,
      resetBountyPlayers(p3On2),
      'P3, no streak: Effective Ante +1.21 BB, Bounty Equity +0.00 BB.',
    ],
    ['a fresh list that clears two squids: the summary alone', twoSquids, fresh, 'Current streak…'],
    ['another mode shown: its summary alone', start, bounty, 'Current streak…'],
  ])('%s', (_, before, after, words) => {
    const said = spoken(before, after);
    if (words === 'Current streak…') expect(said).toMatch(/^Current streak: /);
    else expect(said).toBe(words);
  });
});
