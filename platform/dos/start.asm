; Start-up, interrupt entry and BIOS/DOS service calls of RETRACE.EXE.
;
; The program runs in real mode with one segment S for code, data and stack (CS = DS = ES =
; SS = S). Code and stack lie in S's first 64 KB; data reaches past it through 32-bit offsets,
; which the CPU allows once DS, ES and SS carry a 4 GB limit ("unreal" mode): set here once by
; loading flat data descriptors in protected mode and returning to real mode at once. The
; compiled code is 32-bit code with operand and address size prefixes: near calls push and pop
; 32-bit return addresses, locals are reached through DS as well as SS.

bits 16
cpu 386

extern dos_main
extern __bss_start, __bss_end, __init_array_start, __init_array_end
extern __stack_top, __interrupt_stack_top

global _start
global dos_image_base, dos_image_segment
global dos_int10, dos_int21
global dos_timer_entry, dos_timer_chain, dos_timer_handler, dos_timer_previous

section .start progbits alloc exec align=16

_start:
        mov ax, cs
        mov ds, ax
        call check_cpu
        jc .fail

        ; Unreal mode: DS, ES, SS (and FS, GS) get a 4 GB limit, then their real-mode bases.
        cli
        xor eax, eax
        mov ax, cs
        mov [dos_image_segment], ax
        shl eax, 4
        mov [dos_image_base], eax
        add eax, gdt
        mov [gdt_pointer + 2], eax
        lgdt [gdt_pointer]
        mov eax, cr0
        or al, 1
        mov cr0, eax
        jmp short .protected
.protected:
        mov bx, FLAT_DATA
        mov ds, bx
        mov es, bx
        mov fs, bx
        mov gs, bx
        mov ss, bx
        and al, 0FEh
        mov cr0, eax
        jmp short .real
.real:
        mov ax, cs
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov esp, __stack_top
        xor ax, ax
        mov fs, ax
        mov gs, ax
        sti
        cld

        ; Zeroed records, then the constructors of the compiled code's globals.
        mov edi, __bss_start
        mov ecx, __bss_end
        sub ecx, edi
        xor eax, eax
        a32 rep stosb
        mov esi, __init_array_start
.next_constructor:
        cmp esi, __init_array_end
        jae .run
        push esi
        call dword [esi]
        pop esi
        add esi, 4
        jmp .next_constructor
.run:
        call dword dos_main     ; never returns: the program ends through int 21h AH=4Ch

.fail:                          ; DX: the message
        mov ah, 09h
        int 21h
        mov ax, 4C01h
        int 21h

; Carry set, with DX at the message, on an 8086, a 286, or a 386 in virtual-8086 mode (a
; memory manager such as EMM386 runs DOS that way, and unreal mode needs true real mode).
check_cpu:
        pushf
        pop ax
        mov cx, ax
        and ax, 0FFFh           ; an 8086 keeps flags bits 12 to 15 set
        push ax
        popf
        pushf
        pop ax
        and ax, 0F000h
        cmp ax, 0F000h
        je .not_386
        or cx, 0F000h           ; a 286 in real mode keeps them clear
        push cx
        popf
        pushf
        pop ax
        test ax, 0F000h
        jz .not_386
        smsw ax
        test al, 1
        jnz .virtual
        clc
        ret
.not_386:
        mov dx, message_cpu
        stc
        ret
.virtual:
        mov dx, message_virtual
        stc
        ret

; --- Service calls ------------------------------------------------------------------------
; void dos_int10(DosRegisters*), void dos_int21(DosRegisters*): load the registers from the
; record (eax, ebx, ecx, edx, esi, edi, ebp at 0 to 24, ds at 28, es at 30), raise the
; interrupt, and store the registers and the flags (at 32) back.

%macro SERVICE 1
dos_int%1:
        push ebp
        push ebx
        push esi
        push edi
        push ds
        push es
        mov ebx, [esp + 24]
        mov [cs:service_record], ebx
        mov ax, [ebx + 30]
        mov es, ax
        mov ecx, [ebx + 8]
        mov edx, [ebx + 12]
        mov esi, [ebx + 16]
        mov edi, [ebx + 20]
        mov ebp, [ebx + 24]
        mov eax, [ebx]
        push word [ebx + 28]
        mov ebx, [ebx + 4]
        pop ds
        int %1h
        jmp service_return
%endmacro

SERVICE 10
SERVICE 21

service_return:
        push ds
        push ebx
        pushf
        mov bx, cs
        mov ds, bx
        mov ebx, [service_record]
        pop word [ebx + 32]
        pop dword [ebx + 4]
        pop word [ebx + 28]
        mov [ebx], eax
        mov [ebx + 8], ecx
        mov [ebx + 12], edx
        mov [ebx + 16], esi
        mov [ebx + 20], edi
        mov [ebx + 24], ebp
        mov ax, es
        mov [ebx + 30], ax
        pop es
        pop ds
        pop edi
        pop esi
        pop ebx
        pop ebp
        o32 ret

; --- Timer interrupt ----------------------------------------------------------------------
; The entry saves every register, sets DS and ES to the program's segment and moves to a
; stack of the program's own (the interrupt may come while DOS or the BIOS runs on theirs),
; then calls the compiled handler. An interrupt that arrives while the handler runs stays on
; the handler's stack.

dos_timer_entry:
        pushad
        push ds
        push es
        mov ax, [cs:dos_image_segment]
        mov ds, ax
        mov es, ax
        cld
        cmp byte [interrupt_depth], 0
        jne .nested
        inc byte [interrupt_depth]
        mov dx, ss
        mov ecx, esp
        mov ss, ax
        mov esp, __interrupt_stack_top
        push edx
        push ecx
        call dword [dos_timer_handler]
        pop ecx
        pop edx
        mov ss, dx
        mov esp, ecx
        dec byte [interrupt_depth]
        jmp .leave
.nested:
        call dword [dos_timer_handler]
.leave:
        pop es
        pop ds
        popad
        iret

; Called by the compiled handler as a near function: enters the previous handler as the
; interrupt would (flags, then a far call), which ends with iret and comes back here.
dos_timer_chain:
        pushf
        call far [cs:dos_timer_previous]
        o32 ret

section .startdata progbits alloc write align=8
gdt:            dq 0
                dq 008F92000000FFFFh    ; data: base 0, limit 4 GB, 16-bit
FLAT_DATA       equ 8
gdt_pointer:    dw 15
                dd 0
align 4
dos_image_base:         dd 0            ; linear address of segment S
dos_timer_handler:      dd 0            ; compiled handler (near)
dos_timer_previous:     dd 0            ; previous vector, offset then segment
service_record:         dd 0
dos_image_segment:      dw 0
interrupt_depth:        db 0
message_cpu:            db "RETRACE needs an 80386 or later.", 13, 10, "$"
message_virtual:        db "RETRACE needs real mode: remove EMM386 or any other memory manager that runs DOS in virtual-8086 mode.", 13, 10, "$"
