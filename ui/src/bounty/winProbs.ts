import type { BountyConfig } from '../engine';
import { clampToRange, readDecimal } from '../fields/reading';

// The holder's win probability per streak, as the sliders show and set it.
// Sliders run over whole and half percents from 1 to 50.

export const sliderMin = 1;
export const sliderMax = 50;
export const sliderStep = 0.5;

// A stored probability this close to the default counts as the default.
const sameAsDefault = 0.001;

/** The streaks that have a slider: 1 to L - 1, the streaks from which a bounty can still be won. */
export const sliderStreaks = (longest: number) =>
  Array.from({ length: Math.max(0, longest - 1) }, (_, i) => i + 1);

/** Where a slider's handle stands for a probability: the nearest step, in percent. */
export const sliderPosition = (probability: number) =>
  clampToRange(Math.round((probability * 100) / sliderStep) * sliderStep, sliderMin, sliderMax);

/** A slider's reported value as a probability; null for text that is no percentage. */
export function readSliderProbability(text: string): number | null {
  const percent = readDecimal(text, 0);
  return percent === 0 ? null : clampToRange(percent, sliderMin, sliderMax) / 100;
}

/**
 * The streaks the sliders' RESET sets back to the default: every slider's, and any
 * stored for a streak that lost its slider when the longest bounty was removed,
 * which would otherwise keep counting for a holder on that streak.
 */
export function streaksToReset(config: BountyConfig, longest: number): number[] {
  const stored = Object.keys(config.streakWinProbs ?? {}).map(Number);
  return [...new Set([...sliderStreaks(longest), ...stored])].sort((a, b) => a - b);
}

/** Whether some stored probability differs from the default d, which shows the sliders' RESET. */
export function hasCustomWinProbs(config: BountyConfig, d: number): boolean {
  return Object.values(config.streakWinProbs ?? {}).some((p) => Math.abs(p - d) > sameAsDefault);
}

/** Whether a slider can set `probability`: it reads as one of the slider's own steps. */
export const isSliderProbability = (probability: number) =>
  readSliderProbability(String(sliderPosition(probability))) === probability;
