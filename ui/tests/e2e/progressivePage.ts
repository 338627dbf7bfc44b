import type { Page } from '@playwright/test';
import { bodyRows, perPlayerTable } from './pageHelpers';

// Controls and figures of the progressive mode, found as a person finds them.

/** The part of a player's tile outside its step buttons: a click adds a squid. */
export const squidTile = (page: Page, name: string) =>
  page.getByRole('button', { name: new RegExp(`^${name}, \\d+ squids?$`) });

export const plus = (page: Page, name: string) =>
  page.getByRole('button', { name: `One squid more for ${name}` });

export const minus = (page: Page, name: string) =>
  page.getByRole('button', { name: `One squid fewer for ${name}` });

/** Clicks each named tile once per mention: ('P1', 'P1', 'P2') gives P1 two squids. */
export async function addSquids(page: Page, ...names: string[]) {
  for (const name of names) await squidTile(page, name).click();
}

export const assignedLine = (page: Page) => page.locator('p').filter({ hasText: /^Assigned:/ });

/** Rows of the per-player table as [name, squids, average ante, penalty equity]. */
export const progressiveRows = (page: Page) => bodyRows(perPlayerTable(page));

/** The players' tiles, one per seat. */
export const allTiles = (page: Page) => page.getByRole('button', { name: /^P\d+, \d+ squids?$/ });
