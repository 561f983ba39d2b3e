// The page around the program: the canvas at a whole-number scale, touch
// buttons for the menu keys on screens without a keyboard, and what is said
// while loading and after the program has ended. The program's module
// (lullopy.js) reads the Module object set up here.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const keys = document.getElementById('keys');
  const status = document.getElementById('status');
  const params = new URLSearchParams(location.search);

  // The menu's keys, with the song each one starts.
  const menuKeys = [
    ['1', 'BAA'], ['2', 'FARMER'], ['3', 'HICKORY'], ['4', 'HUMPTY'], ['5', 'JACKJILL'],
    ['6', 'LASSIE'], ['7', 'LONDON'], ['8', 'MARY'], ['9', 'MULBERRY'],
    ['!', 'POP'], ['@', 'ROCKABYE'], ['#', 'TWINKLE'], ['$', 'YANKEE'], ['Q', 'QUIT'],
  ];

  function press(character) {
    if (window.LullopyHost) window.LullopyHost.pressKey(character, '', 0);
  }

  for (const [key, name] of menuKeys) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.key = key;
    button.innerHTML = key + '<small>' + name + '</small>';
    button.addEventListener('click', (event) => {
      event.preventDefault();
      press(key);
      canvas.focus();
    });
    keys.appendChild(button);
  }

  // Touch screens get the buttons; so does a page opened with ?touch=1.
  let touch = false;
  function useTouch() {
    if (touch) return;
    touch = true;
    document.body.classList.add('touch');
    fit();
  }
  const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)');
  if ((coarse && coarse.matches) || params.get('touch') === '1') useTouch();
  window.addEventListener('touchstart', useTouch, { passive: true });

  // The largest whole number of device pixels per screen pixel that fits,
  // as the desktop window does. Where that would be a single device pixel on
  // a high-density screen (a phone) or the screen is smaller than 640 x 480,
  // the picture is shrunk or stretched to fill the space instead.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const side = touch && window.innerWidth > window.innerHeight;
    const width = window.innerWidth - (side ? keys.offsetWidth : 0);
    const height = window.innerHeight - (touch && !side ? keys.offsetHeight : 0);
    const scale = Math.floor(Math.min((width * ratio) / 640, (height * ratio) / 480));
    const whole = scale >= 2 || (scale === 1 && ratio <= 1);
    const cssWidth = whole ? (640 * scale) / ratio : Math.max(160, Math.min(width, (height * 4) / 3));
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = (cssWidth * 3) / 4 + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // A tap on the canvas is a key for "PRESS ANY KEY."; a click with a mouse
  // only wakes the sound, since there is a keyboard.
  canvas.addEventListener('pointerdown', (event) => {
    if (window.LullopyHost) window.LullopyHost.speaker.unlock();
    if (event.pointerType === 'touch' || event.pointerType === 'pen') {
      useTouch();
      event.preventDefault();
      press(' ');
    }
    canvas.focus();
  });

  function say(text) {
    status.textContent = text;
  }

  let output = '';

  window.Module = {
    canvas,
    lullopyPage: {
      fullscreenElement: document.getElementById('page'),
      onStdout(text) {
        output += text;
      },
      onStart() {
        say('');
        delete document.body.dataset.exitStatus;
      },
      onExit(statusCode) {
        const printed = output.trim();
        output = '';
        say((printed ? printed + ' — ' : '') + 'The end. ' +
            (touch ? 'Tap' : 'Press a key') + ' to start again.');
        document.body.dataset.exitStatus = String(statusCode);
      },
    },
    onRuntimeInitialized() {
      say('');
      canvas.focus();
    },
    setStatus(text) {
      if (text) say(text.replace(/\(.*\)/, '').trim() || 'Loading Lullopy…');
    },
    onAbort(what) {
      say('Lullopy stopped: ' + what);
    },
    printErr(text) {
      console.warn(text);
    },
  };

  // After the end, a tap anywhere starts the program again (a key does too:
  // the host takes the next key for it).
  document.addEventListener('pointerdown', () => {
    if (window.LullopyHost) window.LullopyHost.restart();
  });
})();
