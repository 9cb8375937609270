; Timing probe for DOSBox: how long loops of plain instructions, port writes, port reads, VGA
; stores, multiplications and rep stosd take at a fixed cycles setting, in BIOS ticks (55 ms).
; Prints seven numbers: 4M x (dec, jnz); 1M x out dx,al; 1M x VGA byte store; 1M x in al,dx;
; 1M x imul; 100 x rep stosd of 16000 doublewords; 1M x out dx,ax (each loop with dec, jnz).
;   nasm -f bin -o PROBE.COM scripts/dosbox-timing-probe.asm
;   then in DOSBox (cycles=fixed N, core=normal): PROBE.COM > OUT.TXT
; Used for the bus figures of the period CPU models (docs/architecture.md).

org 100h
cpu 386
section .text
start:
    mov ax, 0x13
    int 10h
    mov si, tests
next_test:
    mov bx, [si]
    test bx, bx
    jz done
    call sync_tick
    push si
    call bx
    pop si
    call read_ticks        ; ax = ticks elapsed
    call print_num
    add si, 2
    jmp next_test
done:
    mov ax, 3
    int 10h
    mov si, results
    mov ah, 9
    mov dx, outbuf
    int 21h
    mov ax, 4C00h
    int 21h

sync_tick:
    push es
    xor ax, ax
    mov es, ax
    mov ax, [es:046Ch]
.w: cmp ax, [es:046Ch]
    je .w
    mov ax, [es:046Ch]
    mov [t0], ax
    pop es
    ret
read_ticks:
    push es
    xor ax, ax
    mov es, ax
    mov ax, [es:046Ch]
    sub ax, [t0]
    pop es
    ret
print_num:              ; ax -> decimal into outbuf at [outp], then space
    mov di, [outp]
    mov cx, 0
    mov bx, 10
.d: xor dx, dx
    div bx
    push dx
    inc cx
    test ax, ax
    jnz .d
.p: pop dx
    add dl, '0'
    mov [di], dl
    inc di
    loop .p
    mov byte [di], ' '
    inc di
    mov byte [di], '$'
    mov [outp], di
    ret

; 1: 4M iterations of dec/jnz = 8M instructions
t_loop:
    mov ecx, 4000000
.l: dec ecx
    jnz .l
    ret
; 2: 1M out dx,al + dec/jnz
t_out:
    mov dx, 3C8h
    xor al, al
    mov ecx, 1000000
.l: out dx, al
    dec ecx
    jnz .l
    ret
; 3: 1M VGA byte stores + dec/jnz
t_store:
    push es
    mov ax, 0A000h
    mov es, ax
    xor di, di
    mov ecx, 1000000
.l: mov [es:di], al
    dec ecx
    jnz .l
    pop es
    ret
; 4: 1M in al,dx from 3DAh + dec/jnz
t_in:
    mov dx, 3DAh
    mov ecx, 1000000
.l: in al, dx
    dec ecx
    jnz .l
    ret
; 5: 1M imul + dec/jnz
t_imul:
    mov ebx, 12345
    mov ecx, 1000000
.l: mov eax, ecx
    imul eax, ebx
    dec ecx
    jnz .l
    ret
; 6: 100 x rep stosd of 16000 doublewords to A000
t_stosd:
    push es
    mov ax, 0A000h
    mov es, ax
    mov bx, 100
.l: xor di, di
    xor eax, eax
    mov ecx, 16000
    rep stosd
    dec bx
    jnz .l
    pop es
    ret
; 7: 1M out dx,ax (16-bit to the sequencer: map mask) + dec/jnz
t_out16:
    mov dx, 3C4h
    mov ax, 0F02h
    mov ecx, 1000000
.l: out dx, ax
    dec ecx
    jnz .l
    ret

section .data
tests: dw t_loop, t_out, t_store, t_in, t_imul, t_stosd, t_out16, 0
t0: dw 0
outp: dw outbuf
results: db 0
outbuf: times 200 db '$'
