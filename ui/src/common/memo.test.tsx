// @vitest-environment happy-dom
import { render } from 'preact';
import { describe, expect, it } from 'vitest';
import { memo } from './memo';

interface Props {
  record: { n: number };
  label?: string;
  onPick: () => void;
}

const record = { n: 1 };
const onPick = () => {};

describe('memo', () => {
  it.each<[string, Props, Props, boolean]>([
    ['the same props', { record, onPick }, { record, onPick }, false],
    [
      'an equal record, not the same object',
      { record, onPick },
      { record: { n: 1 }, onPick },
      true,
    ],
    ['a record replaced', { record, onPick }, { record: { n: 2 }, onPick }, true],
    ['a callback replaced', { record, onPick }, { record, onPick: () => {} }, true],
    ['a prop added', { record, onPick }, { record, label: 'x', onPick }, true],
    ['a prop taken away', { record, label: 'x', onPick }, { record, onPick }, true],
  ])('%s: drawn again %s', (_, first, second, drawnAgain) => {
    const drawn: Props[] = [];
    const Shown = memo(function Shown(props: Props) {
      drawn.push(props);
      return <p>{`${props.record.n} ${props.label ?? ''}`}</p>;
    });
    const root = document.createElement('div');
    render(<Shown {...first} />, root);
    render(<Shown {...second} />, root);
    expect(drawn).toHaveLength(drawnAgain ? 2 : 1);
    // What is shown always follows the props last given.
    expect(root.textContent).toBe(`${second.record.n} ${second.label ?? ''}`);
    render(null, root);
  });
});
