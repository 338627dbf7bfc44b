import { useState } from 'preact/hooks';
import { NoticeBar } from '../common/NoticeBar';

/**
 * Says once, quietly, that the page started again after its process had stopped,
 * and that the table is the one the user had. It stays until it is dismissed.
 */
export function RecoveredNotice() {
  const [shown, setShown] = useState(true);
  return (
    <NoticeBar
      shown={shown}
      message="The calculator stopped unexpectedly and has restarted. Your table is as you left it."
      actions={[{ label: 'OK', onClick: () => setShown(false) }]}
    />
  );
}
