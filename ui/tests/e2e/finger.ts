import type { CDPSession, Page } from '@playwright/test';

// One finger on a touch screen, as the browser's input pipeline receives it
// (CDP Input.dispatchTouchEvent): it comes down, moves in steps about a frame
// apart, rests, and lifts. A move the browser takes for a scroll scrolls the page.

export interface Finger {
  down(x: number, y: number): Promise<void>;
  /** Moves by (dx, dy) in `steps` steps about 16 ms apart. */
  move(dx: number, dy: number, steps?: number): Promise<void>;
  up(): Promise<void>;
}

// One CDP session a page, however many fingers and swipes: opening one is a call
// to the browser of its own, which on a busy machine waits its turn.
const sessions = new WeakMap<Page, Promise<CDPSession>>();

export async function finger(page: Page): Promise<Finger> {
  if (!sessions.has(page)) sessions.set(page, page.context().newCDPSession(page));
  const cdp = await sessions.get(page)!;
  let at = { x: 0, y: 0 };
  const send = (type: 'touchStart' | 'touchMove' | 'touchEnd') =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1 }],
    });
  return {
    async down(x, y) {
      at = { x, y };
      await send('touchStart');
    },
    async move(dx, dy, steps = 6) {
      const from = at;
      for (let i = 1; i <= steps; i++) {
        at = { x: from.x + (dx * i) / steps, y: from.y + (dy * i) / steps };
        await send('touchMove');
        await page.waitForTimeout(16);
      }
    },
    async up() {
      await send('touchEnd');
    },
  };
}

/** A swipe from (x, y) by (dx, dy): down, a move in frame-apart steps, up. */
export async function swipe(page: Page, x: number, y: number, dx: number, dy: number) {
  const f = await finger(page);
  await f.down(x, y);
  await f.move(dx, dy);
  await f.up();
}
