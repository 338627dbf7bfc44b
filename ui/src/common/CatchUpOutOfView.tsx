import type { ComponentChildren } from 'preact';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { usePhoneWidth } from './phoneWidth';

/**
 * A card that, on a phone and while out of the window, is brought up to date a
 * frame after the one that answers a tap instead of in it: the tap's own figures
 * stand on its tile, and the tables below the fold cost that frame nothing. In
 * view, or on a wider page, the card follows every change at once, as any other.
 */
export function CatchUpOutOfView({ children }: { children: ComponentChildren }) {
  const box = useRef<HTMLDivElement>(null);
  const away = useRef(false);
  const shown = useRef(children);
  const catchUp = useRef(false);
  const [, redraw] = useState(0);
  const phone = usePhoneWidth();

  useEffect(() => {
    const watch = new IntersectionObserver(([entry]) => {
      away.current = !entry.isIntersecting;
    });
    watch.observe(box.current!);
    return () => watch.disconnect();
  }, []);

  const behind = shown.current !== children && !catchUp.current && away.current && phone;
  catchUp.current = false;
  if (!behind) shown.current = children;

  // Scheduled before this frame is painted, so the card follows once it is on screen.
  useLayoutEffect(() => {
    if (!behind) return;
    // A frame's callbacks run just before it is painted, so the second frame's come
    // after the first is drawn, and a task queued there runs after those. Redrawn in
    // the task right after the first frame instead, the card held that frame off the
    // screen for a frame whenever the tap had started a tile's fade (a bounty tap at
    // a phone's own speed: 40 ms to the next paint instead of 24).
    let timer: ReturnType<typeof setTimeout> | undefined;
    let frame = requestAnimationFrame(() => {
      frame = requestAnimationFrame(() => {
        timer = setTimeout(() => {
          catchUp.current = true;
          redraw((n) => n + 1);
        });
      });
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  });

  return <div ref={box}>{shown.current}</div>;
}
