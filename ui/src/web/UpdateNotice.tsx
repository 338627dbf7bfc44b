import { useRegisterSW } from 'virtual:pwa-register/preact';
import { NoticeBar } from '../common/NoticeBar';

/**
 * Registers the service worker once the page has loaded and says when a new version
 * has been fetched. That version waits for the next start, or restarts the app at
 * once when the player asks for it; the table is kept on the device either way.
 */
export function UpdateNotice() {
  const {
    needRefresh: [newVersion, setNewVersion],
    updateServiceWorker,
  } = useRegisterSW({ immediate: false });
  return (
    <NoticeBar
      shown={newVersion}
      message="A new version is ready: it starts the next time you open the calculator, and restarting now keeps your table."
      actions={[
        { label: 'Restart now', onClick: () => updateServiceWorker() },
        { label: 'Later', onClick: () => setNewVersion(false) },
      ]}
    />
  );
}
