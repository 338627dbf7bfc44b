import { describe, expect, it } from 'vitest';
import type { BountyConfig } from '../engine';
import {
  hasCustomWinProbs,
  readSliderProbability,
  sliderPosition,
  sliderStreaks,
  streaksToReset,
} from './winProbs';

describe('sliderPosition', () => {
  it.each([
    [1 / 9, 11], // the text still reads 11.1%
    [1 / 6, 16.5],
    [1 / 8, 12.5],
    [1 / 12, 8.5],
    [1 / 2, 50],
    [0.2, 20],
    [0.1125, 11.5], // halfway between steps: the higher one
    [0.001, 1],
    [0.9, 50],
  ])('%s stands at %s', (p, position) => {
    expect(sliderPosition(p)).toBe(position);
  });
});

describe('readSliderProbability', () => {
  it.each([
    ['20', 0.2],
    ['11.5', 0.115],
    ['1', 0.01],
    ['50', 0.5],
    ['75', 0.5],
    ['-3', 0.01],
    ['', null],
    ['abc', null],
    ['NaN', null],
    ['Infinity', null],
    ['1e400', 0.5],
  ])('%j gives %s', (text, p) => {
    expect(readSliderProbability(text)).toBe(p);
  });
});

describe('sliderStreaks', () => {
  it.each([
    [4, [1, 2, 3]],
    [3, [1, 2]],
    [1, []],
  ])('L = %i gives sliders for %j', (longest, streaks) => {
    expect(sliderStreaks(longest)).toEqual(streaks);
  });
});

describe('hasCustomWinProbs', () => {
  const nine = (streakWinProbs?: Record<number, number>): BountyConfig => ({
    numPlayers: 9,
    payouts: [],
    streakWinProbs,
  });
  it.each<[string, BountyConfig, boolean]>([
    ['none stored', nine(), false],
    ['an empty map', nine({}), false],
    ['the default itself', nine({ 1: 1 / 9, 2: 1 / 9 }), false],
    ['the nearest steps to 1/9 are too far', nine({ 2: 0.11 }), true],
    ['one off the default', nine({ 1: 1 / 9, 2: 0.2 }), true],
    ['within 0.001 of the default', nine({ 3: 1 / 9 + 0.0009 }), false],
    ['a step equal to 1/8', { numPlayers: 8, payouts: [], streakWinProbs: { 1: 0.125 } }, false],
    // Stored for a streak that no longer has a slider: still counts.
    ['a streak without a slider', nine({ 3: 0.3 }), true],
  ])('%s: %s', (_, config, shown) => {
    expect(hasCustomWinProbs(config, 1 / config.numPlayers)).toBe(shown);
  });
});

describe('streaksToReset', () => {
  const config = (streakWinProbs?: Record<number, number>): BountyConfig => ({
    numPlayers: 9,
    payouts: [],
    streakWinProbs,
  });
  it.each<[BountyConfig, number, number[]]>([
    [config(), 4, [1, 2, 3]],
    [config({ 2: 0.2 }), 4, [1, 2, 3]],
    // The 4-in-a-row bounty removed after streak 3 was set: its probability is reset too.
    [config({ 3: 0.3 }), 3, [1, 2, 3]],
    [config({ 1: 0.05, 3: 0.3 }), 3, [1, 2, 3]],
  ])('%j with L = %i resets %j', (c, longest, streaks) => {
    expect(streaksToReset(c, longest)).toEqual(streaks);
  });
});
