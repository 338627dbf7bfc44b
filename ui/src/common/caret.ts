/**
 * Where the caret goes when the text a user typed gives way to `shown`: in front
 * of the same text as before when what followed the caret is still there
 * ("1x,1,2" → "1,1,2" puts it after the first 1), else no further than the
 * part both texts begin with.
 */
export function caretAfterReplacing(typed: string, caret: number, shown: string): number {
  const after = typed.slice(caret);
  if (shown.endsWith(after)) return Math.min(caret, shown.length - after.length);
  let common = 0;
  while (common < caret && typed[common] === shown[common]) common++;
  return common;
}
