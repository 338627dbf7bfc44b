import { useEffect, useRef } from 'preact/hooks';
import { formatPercent } from '../format/number';
import { pointerOnSlider } from './sliderPointer';
import {
  readSliderProbability,
  sliderMax,
  sliderMin,
  sliderPosition,
  sliderStep,
} from './winProbs';

interface Props {
  streak: number;
  probability: number;
  disabled: boolean;
  onChange: (probability: number) => void;
}

/** One streak's win probability: the exact value as text, the handle on the nearest step. */
export function StreakSlider({ streak, probability, disabled, onChange }: Props) {
  const id = `streak-win-prob-${streak}`;
  const latest = useRef(onChange);
  latest.current = onChange;
  const take = (text: string) => {
    const read = readSliderProbability(text);
    if (read !== null) latest.current(read);
  };
  const slider = useRef<HTMLInputElement>(null);
  const hit = useRef<HTMLSpanElement>(null);
  useEffect(() => pointerOnSlider(hit.current!, slider.current!, take), []);
  // The handle stands on a step; the text, shown and spoken, gives the value itself.
  const shown = formatPercent(probability, 1);
  return (
    <div class={disabled ? 'streak-slider is-disabled' : 'streak-slider'}>
      <div class="split-row text-xs">
        <label for={id} class="text-gray-400">
          Streak {streak} (going for {streak + 1})
        </label>
        <span class="streak-slider-value" aria-hidden="true">
          {shown}
        </span>
      </div>
      <input
        ref={slider}
        id={id}
        class="streak-slider-input"
        type="range"
        min={sliderMin}
        max={sliderMax}
        step={sliderStep}
        value={sliderPosition(probability)}
        aria-valuetext={shown}
        disabled={disabled}
        onInput={(event) => take(event.currentTarget.value)}
      />
      <span ref={hit} class="streak-slider-hit" aria-hidden="true" />
    </div>
  );
}
