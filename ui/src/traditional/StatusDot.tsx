/** A filled circle telling whether the player holds a squid, with the state as its name. */
export function StatusDot({ hasSquid }: { hasSquid: boolean }) {
  const text = hasSquid ? 'Has squid' : 'No squid';
  return (
    <span
      class={hasSquid ? 'status-dot is-marked' : 'status-dot'}
      role="img"
      title={text}
      aria-label={text}
    />
  );
}
