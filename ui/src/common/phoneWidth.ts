import { useEffect, useState } from 'preact/hooks';

/** A phone's width: where the tiles carry their players' figures. */
const phoneWidth = '(width < 40rem)';

const phoneQuery = () => (typeof matchMedia === 'function' ? matchMedia(phoneWidth) : null);

/**
 * Whether the page is a phone's width now, followed as the window changes. Where
 * there is no window (the built first state) it answers yes: the markup then
 * carries what a phone shows, and a wider page hides that by its style sheet
 * until the app takes the markup over.
 */
export function usePhoneWidth(): boolean {
  const [narrow, setNarrow] = useState(() => phoneQuery()?.matches ?? true);
  useEffect(() => {
    const query = phoneQuery()!;
    const follow = () => setNarrow(query.matches);
    follow();
    query.addEventListener('change', follow);
    return () => query.removeEventListener('change', follow);
  }, []);
  return narrow;
}
