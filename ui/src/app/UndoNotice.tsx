import { useEffect } from 'preact/hooks';
import { NoticeBar } from '../common/NoticeBar';

/** How long the offer to undo a change that cleared the table stays on show. */
export const UNDO_OFFER_MS = 10_000;

export interface UndoOffer {
  /** What the change did, in the player's words. */
  text: string;
  /** Tells one offer from the next, so each gets its own ten seconds. */
  id: number;
}

interface Props {
  offer: UndoOffer | null;
  onUndo: () => void;
  onExpire: () => void;
}

/** Says what a change that cleared or replaced entries did, with a button that undoes it. */
export function UndoNotice({ offer, onUndo, onExpire }: Props) {
  useEffect(() => {
    if (!offer) return;
    const timer = setTimeout(onExpire, UNDO_OFFER_MS);
    return () => clearTimeout(timer);
  }, [offer?.id]);
  return (
    <NoticeBar
      shown={offer !== null}
      message={offer?.text}
      actions={[{ label: 'Undo', onClick: onUndo }]}
    />
  );
}
