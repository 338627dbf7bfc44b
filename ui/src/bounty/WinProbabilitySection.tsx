import { streakWinProbability, type BountyConfig } from '../engine';
import { formatFixed } from '../format/number';
import { StreakSlider } from './StreakSlider';
import {
  defaultWinProbability,
  hasCustomWinProbs,
  sliderStreaks,
  streaksToReset,
} from './winProbs';

interface Props {
  config: BountyConfig;
  /** L, the longest streak that pays. */
  longest: number;
  buttonHeld: boolean;
  onStreakWinProbChange: (streak: number, probability: number) => void;
}

/** The holder's chance of winning the next pot on each streak from which a bounty is still ahead. */
export function WinProbabilitySection({
  config,
  longest,
  buttonHeld,
  onStreakWinProbChange,
}: Props) {
  const d = defaultWinProbability(config.numPlayers);
  const streaks = sliderStreaks(longest);
  // The calls land in one redraw, so the figures are recomputed once.
  const resetAll = () =>
    streaksToReset(config, longest).forEach((k) => onStreakWinProbChange(k, d));
  return (
    <div role="group" aria-labelledby="win-probability-heading">
      <div class="split-row player-state-row">
        <span id="win-probability-heading" class="text-sm text-gray-400">
          Streak holder win probability
        </span>
        {hasCustomWinProbs(config) && (
          <button type="button" class="small-button" onClick={resetAll}>
            RESET
          </button>
        )}
      </div>
      <p class="text-xs text-gray-500 player-state-help">
        {buttonHeld
          ? `Adjust if the streak holder plays harder (higher win %). Default: ${formatFixed(d * 100, 1)}% (1/${config.numPlayers})`
          : 'Set a streak holder below to adjust win probabilities'}
      </p>
      <div class="streak-sliders">
        {streaks.map((k) => (
          <StreakSlider
            key={k}
            streak={k}
            probability={streakWinProbability(k, config)}
            disabled={!buttonHeld}
            onChange={(p) => onStreakWinProbChange(k, p)}
          />
        ))}
      </div>
    </div>
  );
}
