/* RETRACE.EXE: an MZ executable whose image is one segment S, laid out by offset in S.
 *
 * DOS loads the image (everything after the 32-byte header) at PSP + 10h. The header's
 * initial CS and SS are FFFEh, that is S = PSP + 0Eh, so that the header itself occupies
 * offsets 0 to 1Fh of S and the first byte of the image is at offset 20h: file offset and
 * segment offset are then the same number. Code and stacks must lie below 64 KB (IP and SP
 * are 16-bit); the data after them is reached through 32-bit offsets in unreal mode. */

ENTRY(_start)

INTERRUPT_STACK = 4K;
MAIN_STACK = 12K;

SECTIONS
{
  . = 0;
  .header : {
    SHORT(0x5A4D)                               /* "MZ" */
    SHORT(__image_end % 512)                    /* bytes in the last 512-byte page */
    SHORT((__image_end + 511) / 512)            /* pages in the file */
    SHORT(0)                                    /* relocations */
    SHORT(2)                                    /* header paragraphs */
    SHORT((__bss_end - __image_end + 15) / 16)  /* paragraphs needed beyond the file */
    SHORT(0xFFFF)                               /* paragraphs wanted beyond the file */
    SHORT(0xFFFE)                               /* SS, relative to PSP + 10h */
    SHORT(__stack_top)                          /* SP */
    SHORT(0)                                    /* checksum */
    SHORT(_start)                               /* IP */
    SHORT(0xFFFE)                               /* CS, relative to PSP + 10h */
    SHORT(0x1C)                                 /* relocation table */
    SHORT(0)                                    /* overlay */
    LONG(0)
  }

  .text 0x20 : {
    *(.start)
    *(.text .text.*)
  }
  .lowdata : { *(.startdata) }
  __code_end = .;

  .stacks (NOLOAD) : ALIGN(16) {
    . += INTERRUPT_STACK;
    __interrupt_stack_top = .;
    . += MAIN_STACK;
    __stack_top = .;
  }
  ASSERT(__stack_top <= 0x10000, "code and stacks must fit in the first 64 KB")

  .data ALIGN(16) : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
    *(.got .got.plt)
    *(.rodata .rodata.*)
    *(.data .data.*)
    BYTE(0)
    . = ALIGN(16);
  }
  __image_end = .;

  .bss (NOLOAD) : ALIGN(16) {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }

  /DISCARD/ : { *(.eh_frame .eh_frame_hdr .comment .note.* .fini_array .dtors) }
}
