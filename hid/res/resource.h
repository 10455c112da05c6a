/*
 * Holds the numeric resource id under which IDI_HID is found.
 */
#pragma once
#define IDI_HID 137
