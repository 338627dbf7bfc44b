import type { BountyConfig } from '../engine';
import { formatPercent } from '../format/number';
import { memo } from '../common/memo';
import { SectionHeadRow } from '../common/SectionHeadRow';
import { useFocusFallback } from '../common/focusFallback';
import type { BountyPanelValues } from './derived';
import { StreakSlider } from './StreakSlider';
import { hasCustomWinProbs, streaksToReset } from './winProbs';

interface Props {
  config: BountyConfig;
  values: BountyPanelValues;
  buttonHeld: boolean;
  /** `byReset` when the sliders' RESET sets it back to the default. */
  onStreakWinProbChange: (streak: number, probability: number, byReset?: boolean) => void;
}

/**
 * The holder's chance of winning the next pot on each streak from which a bounty
 * is still ahead; drawn again when its configuration, its values or whether the
 * button is held change.
 */
export const WinProbabilitySection = memo(function WinProbabilitySection({
  config,
  values,
  buttonHeld,
  onStreakWinProbChange,
}: Props) {
  const { longest, defaultProbability: d, sliders } = values;
  // The calls land in one redraw, so the figures are recomputed once.
  const resetAll = () =>
    streaksToReset(config, longest).forEach((k) => onStreakWinProbChange(k, d, true));
  // The RESET hides itself once it has done its work; its focus then goes to the section.
  const [section, sectionFocus] = useFocusFallback<HTMLDivElement>();
  const helpLines = [
    `Adjust if the streak holder plays harder (higher win %). Default: ${formatPercent(d, 1)} (1/${config.numPlayers})`,
    'Set a streak holder below to adjust win probabilities',
  ];
  const shownHelp = buttonHeld ? 0 : 1;
  return (
    <div
      ref={(el) => {
        section.current = el;
        sectionFocus.current = el;
      }}
      role="group"
      aria-labelledby="win-probability-heading"
      tabIndex={-1}
    >
      <SectionHeadRow
        id="win-probability-heading"
        title="Streak holder win probability"
        reset={
          hasCustomWinProbs(config, d)
            ? { name: 'Reset win probabilities', onClick: resetAll }
            : undefined
        }
      />
      {/* Both help lines keep their room, so the sliders stay put when the button changes hands. */}
      <div class="alternating-lines text-xs text-gray-500 player-state-help">
        {helpLines.map((line, i) => (
          <p key={i} aria-hidden={i !== shownHelp}>
            {line}
          </p>
        ))}
      </div>
      <div class="streak-sliders">
        {sliders.map(({ streak, probability }) => (
          <StreakSlider
            key={streak}
            streak={streak}
            probability={probability}
            disabled={!buttonHeld}
            onChange={(p) => onStreakWinProbChange(streak, p)}
          />
        ))}
      </div>
    </div>
  );
});
