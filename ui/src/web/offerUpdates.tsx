import { render } from 'preact';
import { UpdateNotice } from './UpdateNotice';

// Beside the calculator, not in it: the notice neither moves nor redraws the table.
const place = document.createElement('div');
document.body.append(place);
render(<UpdateNotice />, place);
